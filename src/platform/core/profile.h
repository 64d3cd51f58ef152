#pragma once
#include <QList>
#include <QString>

#include <utility>

// The profile-string functions of INI files, with the semantics the program was
// written for: sections and keys are matched without regard to case, nothing is
// escaped, a missing file reads as empty and a write creates the file (LF).
// A file is read in its own encoding, one for the whole file, never a line's own: the
// one its byte-order mark names (UTF-8, UTF-16); UTF-16 without a mark when every other
// byte of its text is NUL; UTF-8 when its bytes are UTF-8 throughout and hold a letter
// beyond ASCII; else Windows-1252, the code page the platform's own reader reads (a file
// of ASCII alone counts as one in the code page). A file in the code page whose every
// letter beyond ASCII happens to stand before a sign it pairs into UTF-8 with ("Æ–" as
// C6 96, and nothing else beyond ASCII) holds nothing that tells it from UTF-8, and
// reads as UTF-8. A byte of a file with UTF-8's mark that makes no UTF-8 letter reads as
// U+FFFD, and the user's own store does not write over such a file but names the line
// and says to mend it (writeUserProfileStrings). A write gives the file back in its
// encoding, with its byte-order mark, every line's own end (CR LF, LF or a lone CR) and
// every byte of the lines it does not write unchanged. A value between a pair of like
// quotes is read without them; text after a section's "]" is a comment.
namespace korvall {

// The value of key in section, blanks trimmed; defaultValue when the file, the
// section or the key is missing. found, when given, says whether the key was there.
// codePageDoubt, when given, gets what the user is to be told of a file whose code page
// its bytes cannot tell (profileCodePageDoubt), empty for any other.
QString profileString(const QString &filePath, const QString &section, const QString &key,
                      const QString &defaultValue = QString(), bool *found = nullptr,
                      QString *codePageDoubt = nullptr);

// Why the code page of a file without a mark cannot be told from its bytes, in words
// the user is shown, naming the file and its line, how it is read and what to do (save
// it as UTF-8 with its mark): lines of both code pages (a line holding a byte that is no
// UTF-8 beside a line of UTF-8 letters: the file reads as Windows-1252 throughout), or
// bytes both code pages read (its only letters beyond ASCII capitals of the code page
// each before a dash or a quote that pair into UTF-8, "É–" as C9 96: read as UTF-8).
// Empty for a file its bytes tell, a marked one, one missing or of ASCII alone.
QString profileCodePageDoubt(const QString &filePath);

// Sets key in section to value, creating the section and the file when needed.
// Returns false when the file cannot be read or written, and writes nothing when the section,
// the key or the value holds a line end (CR or LF) or a character the file's
// encoding cannot hold, or when the file written would not read back as written (a file
// in the code page whose bytes beyond ASCII would all pair into UTF-8).
// A file that already reads byte for byte as the write would leave it is not touched.
// reason, when given, says why a write was refused, in words the user is shown
// ("skráin getur ekki geymt stafinn „Ł“ (Windows-1252)", "skráin yrði lesin sem UTF-8,
// „Æ–“ sem „Ɩ“ (Windows-1252)"); empty after a write.
bool writeProfileString(const QString &filePath, const QString &section, const QString &key,
                        const QString &value, QString *reason = nullptr);

// What a write of the user's own file came to.
enum class ProfileWrite {
    Written,    // the file holds every value (also when it already did)
    NotHeld,    // a line end, a character the encoding cannot hold, a file that would not read back
    NotRead,    // the file is there and was not read whole
    NotWritten, // the file or its folder cannot be written
};

// Sets several keys of one section of a file the user also edits by hand (the user's
// own settings), in one write, as writeProfileString does and besides: a key keeps the
// spelling the file gives it (and its blanks round "="), a line that already reads as
// its value stays as it stands, a value the reader would read otherwise (blanks at its
// ends, a pair of like quotes round it) is written within quotes, a new file or one of
// ASCII alone takes UTF-8, and a file whose bytes do not all read in its encoding is
// not written. reason says why a write was not made.
ProfileWrite writeUserProfileStrings(const QString &filePath, const QString &section,
                                     const QList<std::pair<QString, QString>> &values, QString *reason = nullptr);

} // namespace korvall
