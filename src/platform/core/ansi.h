#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

// Texts travel in the Windows-1252 code page on the wire and in the log.
namespace korvall {

QByteArray toAnsi(const QString &text);
QString fromAnsi(QByteArrayView bytes);
// The same into an existing string, reusing its storage (reply lines are read one
// after another into the same string).
void fromAnsi(QByteArrayView bytes, QString &out);
// The same up to the first NUL byte, if any (a reply line ends at its NUL): the
// search is made in the same pass as the widening.
void fromAnsiLine(QByteArrayView bytes, QString &out);
// The same into room for bytes.size() characters (a text arena's, say): each byte
// becomes one character, as fromAnsi decodes it.
void widenAnsi(QByteArrayView bytes, char16_t *out);
// The characters of the code page's upper 128 bytes (0x80 to 0xFF), as its decoder
// gives them, for readers that widen the lower half themselves.
const std::array<char16_t, 128> &ansiUpperHalf();
// A control character: below 0x20, 0x7F, and 0x80 to 0x9F (the bytes the code page
// leaves undefined read as these; none is a character of the code page).
constexpr bool isControlChar(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}
// True when the code page carries the character (a byte of it decodes to the
// character and back): a character it cannot carry would go out as a substitute
// byte, a control character of the upper half as a byte the code page leaves
// undefined.
bool isAnsiChar(char16_t c);
// The first character of text the code page cannot carry, whole as the user sees it
// (a surrogate pair, a letter with its marks; a mark with nothing before it is shown
// on a dotted circle; a control character, which has no face, by its code "U+0081"),
// or an empty string when it carries them all.
QString firstNonAnsi(QStringView text);
// The character of text that holds the unit at, whole as firstNonAnsi gives it.
QString wholeCharacterAt(QStringView text, qsizetype at);

} // namespace korvall
