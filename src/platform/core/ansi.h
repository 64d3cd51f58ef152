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
// The same into room for bytes.size() characters (a text arena's, say): each byte
// becomes one character, as fromAnsi decodes it.
void widenAnsi(QByteArrayView bytes, char16_t *out);
// The characters of the code page's upper 128 bytes (0x80 to 0xFF), as its decoder
// gives them, for readers that widen the lower half themselves.
const std::array<char16_t, 128> &ansiUpperHalf();
// True when the code page carries the character (a byte decodes to it and back): a
// character it cannot carry would go out as a substitute byte.
bool isAnsiChar(char16_t c);
// The first character of text the code page cannot carry (a surrogate pair whole),
// or an empty string when it carries them all.
QString firstNonAnsi(QStringView text);

} // namespace korvall
