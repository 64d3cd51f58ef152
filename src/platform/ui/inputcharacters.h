#pragma once
// The characters an input field takes from the user. Every field's value may go to the
// register, whose records are ";"-separated lines in the Windows-1252 code page; the
// rule holds however the character comes: typed (AltGr too), pasted, dropped or
// committed by an input method.
#include <QString>
#include <QStringView>

#include <functional>

class QKeyEvent;

namespace korvall {

// Which characters a field refuses. Strict: the input library's fields and the grid's
// cells, whose values go out as they stand: the separator ";", every control character
// and every character the code page cannot carry. Open: plain edit boxes, editable
// combo boxes and multi-line texts, whose ";" and control characters the request
// cleans out of a free text or refuses in a key by the field's name: only a character
// the code page cannot carry.
enum class FieldRule { Strict, Open };

// Whether a field refuses the character (a whole code point: one beyond the 16-bit
// range is never carried).
bool refusedInField(char32_t c, FieldRule rule = FieldRule::Strict);
// Whether text holds a character the field refuses (a surrogate pair taken whole).
bool holdsRefused(QStringView text, FieldRule rule = FieldRule::Strict);
// text without the characters the field refuses.
QString withoutRefused(QStringView text, FieldRule rule = FieldRule::Strict);

// The text a key puts into an edit field, as the toolkit's edit controls decide it (a
// printed character, AltGr included); empty for a command key.
QString keyInsertion(const QKeyEvent *e);

// Tells the user a character was refused: the program's warning sound.
void refuseInput();

// Applies the rules to every editable field of the program (line edits and the input
// library's fields, the grid and its cell editors, editable combo boxes, multi-line
// texts) at every road in: a key (AltGr too), a paste (keys, the context menu, the
// middle button), a drop and an input method's commit. A key or a commit loses the
// refused characters; a paste or drop holding one is refused whole; either beeps. The
// fields of the toolkit's own file, print and colour dialogs are left alone. beep is
// the program's warning sound (the toolkit's beep when none). Once, at start.
void installInputCharacterRule(std::function<void()> beep = {});

} // namespace korvall
