#pragma once
// What the tests of request fields share: the four characters no field may carry
// into a request, the box that refuses a key holding one, and the checks of what
// went out.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

class QWidget;

namespace korvall::fake {
class FakeServer;
}

namespace korvall::test {

class BoxAnswers;

// A separator, a CR, an LF and a NUL, each with its name for a trace.
struct ForbiddenChar
{
    QChar c;
    const char *name;
};
inline constexpr ForbiddenChar kForbiddenChars[] = {
    {QChar(u';'), "';'"}, {QChar(u'\r'), "CR"}, {QChar(u'\n'), "LF"}, {QChar(u'\0'), "NUL"}};

// The box a key holding one of them gets: "Reitur „label“ inniheldur óleyfilegt tákn".
QString refusedFieldMessage(const QString &label);

// Whether a box shown holds the refusal of the field label, with style 48; the
// failure lists the boxes shown.
::testing::AssertionResult refusalShown(const BoxAnswers &boxes, const QString &label);

// Whether the field `label` was refused for its form, told as the user sees it: the
// last box, with style 48, names it as formRefusalShown (outofform.h) reads a refusal,
// and the status line says the same. The failure lists what was told.
::testing::AssertionResult refusedForItsForm(const BoxAnswers &boxes, const QString &label);

// Whether exactly one request went out, the line "code<TAB>flag<TAB>payload" as
// expected and its number of fields as the expected line's.
::testing::AssertionResult sentOnce(const QStringList &sent, const QString &expected);

// The payload of a logged request line ("code<TAB>flag<TAB>payload").
QString payloadOf(const QString &requestLine);

// Puts text into a field as a user does: typed, a line end by the Enter key where the
// field takes one (a multi-line field), anything no key gives pasted.
void userEnters(QWidget *field, const QString &text);

// A field of a request, put in and sent, cleaned or refused.
struct FieldRow
{
    const char *name;
    int code;
    // Puts the text into the field and presses what sends it.
    std::function<void(const QString &)> enterAndSend;
    // Cleaned: "flag<TAB>payload", "%1" standing for the text sent. Refused: empty.
    QString payload;
    // Refused: the field's name in the box.
    QString label;
};

// Runs each row with before + the character + after for each forbidden character:
// a cleaned field goes out once, the character a blank; a refused one sends nothing
// and its box is shown.
void walkRequestFields(fake::FakeServer &server, BoxAnswers &boxes, const QList<FieldRow> &rows,
                       const QString &before, const QString &after);

} // namespace korvall::test
