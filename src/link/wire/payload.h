#pragma once
// The text of a request, built field by field. Every request the client sends is
// built here, so that no field can carry a separator or a line end into the register:
// a key (number, code, key, a fixed-width piece of a key) holding ";" or any control
// character is refused and the request is not sent; a free text is cleaned as
// FjarlaegjaSemikommur cleans it. A character the code page of the wire cannot carry
// is refused in keys and texts alike: it would reach the register as another one. A
// letter written as a letter and its mark goes as the letter the code page holds.
#include "fieldform.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace korvall {

class Payload
{
public:
    Payload() = default;

    // A key field followed by ";". label names the field as the user sees it (the
    // caption of its control or column) for the message when it is refused; without
    // one the message gives the field's position.
    Payload &key(const QString &value, const QString &label = QString());
    Payload &key(int value);
    Payload &key(qint64 value);
    // A free text followed by ";": the first ";" becomes a blank, every further one
    // ",", and every control character (those of 0x80 to 0x9F too) a blank (a CR LF
    // pair one blank).
    Payload &text(const QString &value) { return text(value, QString()); }
    Payload &text(const QString &value, const QString &label);
    // The same without the ";" after them: pieces of a fixed-width record, or a last
    // field that the request carries bare.
    Payload &fixed(const QString &value, const QString &label = QString());
    Payload &fixedText(const QString &value) { return fixedText(value, QString()); }
    Payload &fixedText(const QString &value, const QString &label);
    // A field with a declared form (a number, a date, a key of digits), followed by ";":
    // a value out of the form is refused by the field's name, whatever gave it, and
    // nothing of the request is sent. The value goes as it is given.
    Payload &number(const QString &value, const RecordField &field);
    Payload &number(qint64 value, const RecordField &field) { return number(QString::number(value), field); }
    // The same without the ";" after it.
    Payload &fixedNumber(const QString &value, const RecordField &field);
    // A number as the user typed it into the field's control ("1.234,5", ",5"): read as
    // users write numbers (readTypedNumber), then sent and judged as number() does. A
    // text that is no number, or could be read two ways, is refused by the field's name
    // with its cause.
    Payload &typedNumber(const QString &typed, const RecordField &field);
    // Several keys one after the other (e.g. the cells of a grid row).
    Payload &keys(const QStringList &values, const QString &label = QString());
    // The fields of another payload, its refusal included.
    Payload &add(const Payload &other);

    // The text sent.
    const QString &toString() const { return m_text; }
    // The number of fields given so far.
    int fieldCount() const { return m_fields; }
    bool isRefused() const { return m_refused > 0; }
    // The first refused field: its position (from 1) and its label.
    int refusedField() const { return m_refused; }
    QString refusedLabel() const { return m_refusedLabel; }
    // The character the code page cannot carry that refused the field; empty when it
    // was a separator or control character. For a value out of its field's form: the
    // first character with no place in it, or the value.
    QString refusedChar() const { return m_refusedChar; }
    // What the field refused for its form takes ("heila tölu"); empty when the field
    // was refused for a character.
    QString refusedTakes() const { return m_refusedTakes; }
    // "Reitur … inniheldur óleyfilegt tákn" for the first refused field (or, for a
    // character the code page cannot carry, the field and the character; for a value
    // out of its form, "Reitur „Lóða%“ tekur aðeins tölu frá 0 til 100, ekki „1x“");
    // empty when none.
    QString refusalMessage() const;

    bool operator==(const Payload &other) const { return m_text == other.m_text && m_refused == other.m_refused; }

private:
    // The value as it goes, its field counted and checked.
    QString checkedKey(const QString &value, const QString &label);
    QString checkedText(const QString &value, const QString &label);
    void refuse(const QString &label, const QString &character);
    QString checkedNumber(const QString &value, const RecordField &field);

    QString m_text;
    int m_fields = 0;
    int m_refused = 0;
    QString m_refusedLabel;
    QString m_refusedChar;
    QString m_refusedTakes;
    QString m_refusedSaid;
};

// A character that no key may hold: the field separator or a control character
// (below 0x20, 0x7F, and 0x80 to 0x9F).
bool isForbiddenInKey(QChar c);
// The message for a field that holds a character the code page cannot carry.
QString nonAnsiMessage(const QString &label, const QString &character);
// The message for a field that holds a control character, which has no face to name.
QString forbiddenCharMessage(const QString &label);
// The message for a character a field's form has no place for: "Reitur „Lyftur“ tekur
// aðeins heila tölu, ekki „x“" (takes: what the field takes, in the accusative).
QString outOfFormMessage(const QString &label, const QString &takes, const QString &character);
bool holdsForbiddenKeyChar(const QString &value);
// A character that a typed or pasted field may never take (the separator).
constexpr char16_t kFieldSeparator = u';';

// Tells the user which field was refused: on the status line and in the message box.
void tellFieldRefused(const Payload &payload);

// A direct call of the link library, for the windows that show the library's own
// failure text: the idle timer is off during the call (unless idleTimer is false,
// then it is left alone); the status line and idle count are left alone. length < 0
// hands the link the whole payload.
enum class DirectCall { Accepted, Refused, LinkFailed, FieldRefused };
DirectCall sendDirect(int32_t code, const Payload &payload, int32_t flag, bool idleTimer = true,
                      int32_t length = -1);

} // namespace korvall
