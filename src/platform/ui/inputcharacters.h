#pragma once
// The characters an input field takes from the user. Every field's value may go to the
// register, whose records are ";"-separated lines in the Windows-1252 code page; the
// rule holds however the character comes: typed (AltGr too), pasted, dropped or
// committed by an input method. A letter comes in composed (a letter the code page
// holds is taken whatever keys made it, a letter and its mark typed apart included);
// a refused character is heard and told on the status line, by the field's name.
#include <QList>
#include <QString>
#include <QStringView>
#include <Qt>

#include <functional>

class QKeyEvent;
class QWidget;

namespace korvall {

// Which characters a field refuses. Strict: the input library's fields and the grid's
// cells, whose values go out as they stand: the separator ";", every control character
// and every character the code page cannot carry. Open: plain edit boxes, editable
// combo boxes and multi-line texts, whose ";" and control characters the request
// cleans out of a free text or refuses in a key by the field's name: only a character
// the code page cannot carry (a control character of 0x80 to 0x9F is one).
enum class FieldRule { Strict, Open };

// Whether a field refuses the character (a whole code point: one beyond the 16-bit
// range is never carried).
bool refusedInField(char32_t c, FieldRule rule = FieldRule::Strict);
// Whether text holds a character the field refuses (a surrogate pair taken whole).
bool holdsRefused(QStringView text, FieldRule rule = FieldRule::Strict);
// text without the characters the field refuses.
QString withoutRefused(QStringView text, FieldRule rule = FieldRule::Strict);

// A refused character as the user is told of it.
struct RefusedCharacter
{
    bool refused = false;
    // The character whole as the user sees it (a letter with its marks, a mark with
    // nothing to sit on on a dotted circle); empty for a control character, which has
    // no face.
    QString character;
};

// The first character of text (composed) the field refuses.
RefusedCharacter firstRefused(QStringView text, FieldRule rule = FieldRule::Strict);

// What a field takes of a text typed or committed at its cursor.
struct TypedInput
{
    // Composed, each refused character (a letter with its marks) left out.
    QString text;
    // How many units before the cursor it takes the place of: the letter its first
    // mark joins (the "o" of "o" and U+0301 typed apart).
    qsizetype replaces = 0;
    // The first character left out.
    RefusedCharacter refused;
};

// What a field takes of typed, put in after before (the character before the cursor;
// empty when there is none or a selection is replaced).
TypedInput keepTyped(QStringView before, QStringView typed, FieldRule rule = FieldRule::Strict);

// The text a key puts into an edit field, as the toolkit's edit controls decide it (a
// printed character, AltGr included); empty for a command key.
QString keyInsertion(const QKeyEvent *e);

// A key typing one character, as a keyboard with that character on it gives it: the
// capital's code (Qt's key for a letter), Shift with a capital.
struct TypedKey
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
// The keys that type text, one a character as the user sees one (a letter with its
// marks, a surrogate pair): what an input method commits takes the road of these keys
// through every field, filter and grid.
QList<TypedKey> keysTyping(QStringView text);
// True when keys type each character of text (no control character among them).
bool typableAsKeys(QStringView text);

// The name the user knows a field by: the caption of its label (the label whose buddy
// it is, else the label beside it or just above it), its accessible name, or in a grid
// its column's heading; empty when it has none.
QString fieldCaption(const QWidget *field);

// What the user is told of a refused character: the field's caption and the character
// (empty for a control character); for a character the field's form has no place for
// (a letter in a number field, a blank among a mask's digits), what the field takes
// ("heila tölu", "tölustaf"), else empty.
struct RefusedInput
{
    QString field;
    QString character;
    QString takes;
    QString said; // a cause in words of its own ("„1.234“ getur verið …"), said after the field
};

// Tells the user a character was refused in field: the program's warning sound, and
// the field and the character on the status line.
void refuseInput(const QWidget *field, const RefusedCharacter &refused);
// Tells the user character has no place in field's form, which takes what takes says:
// the warning sound, and the field, what it takes and the character on the status line.
void refuseOutOfForm(const QWidget *field, const QString &character, const QString &takes);
// The same for a value refused with a cause in words of its own.
void refuseSaying(const QWidget *field, const QString &said);

// Applies the rules to every editable field of the program (line edits and the input
// library's fields, the grid and its cell editors, editable combo boxes, multi-line
// texts) at every road in: a key (AltGr too), a paste (keys, the context menu, the
// middle button), a drop and an input method's commit. A key or a commit loses the
// refused characters; a paste or drop holding one is refused whole; either is told.
// The fields of the toolkit's own file, print and colour dialogs are left alone. beep
// is the program's warning sound (the toolkit's beep when none); tell writes the
// refusal where the user reads it. Once, at start.
void installInputCharacterRule(std::function<void()> beep = {}, std::function<void(const RefusedInput &)> tell = {});

} // namespace korvall
