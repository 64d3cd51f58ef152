#pragma once
#include <QList>
#include <QString>

#include <utility>

// The profile-string functions of INI files, with the semantics the program was
// written for: sections and keys are matched without regard to case, nothing is
// escaped, a missing file reads as empty and a write creates the file (LF).
// A file is read in its own encoding: the one its byte-order mark names (UTF-8, UTF-16);
// UTF-16 without a mark when every other byte of its text is NUL; UTF-8 when a letter
// beyond ASCII reads, as UTF-8, as a letter of the Latin alphabets (C3 B3 as "ó", C5 81
// as "Ł"), which text in the code page does not spell so, or holds a byte the code page
// leaves undefined (81, 8D, 8F, 90, 9D: D0 81 as "Ё"), which no text in it holds; else
// Windows-1252, the code page the platform's own reader reads (a file of ASCII alone
// counts as one in the code page, and so does one whose bytes happen to spell only
// another script's letters, "Ð–" as "Ж"). A UTF-8 file may hold
// a letter an editor saved in the code page (a byte that makes no UTF-8 letter): that
// byte is read as the code page's letter, so every line reads as it was written, and
// the user's own store does not write over such a file but names the line and says to
// save the file as UTF-8 (writeUserProfileStrings). A write gives the file back in its
// encoding, with its byte-order mark, every line's own end (CR LF, LF or a lone CR) and
// every byte of the lines it does not write unchanged. A value between a pair of like
// quotes is read without them; text after a section's "]" is a comment.
namespace korvall {

// The value of key in section, blanks trimmed; defaultValue when the file, the
// section or the key is missing. found, when given, says whether the key was there.
QString profileString(const QString &filePath, const QString &section, const QString &key,
                      const QString &defaultValue = QString(), bool *found = nullptr);

// Sets key in section to value, creating the section and the file when needed.
// Returns false when the file cannot be read or written, and writes nothing when the section,
// the key or the value holds a line end (CR or LF) or a character the file's
// encoding cannot hold, or when the file written would not read back as written.
// A file that already reads byte for byte as the write would leave it is not touched.
// reason, when given, says why a write was refused, in words the user is shown
// ("skráin getur ekki geymt stafinn „Ł“ (Windows-1252)"); empty after a write.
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
