#pragma once
#include <QString>

// The profile-string functions of INI files, with the semantics the program was
// written for: sections and keys are matched without regard to case, nothing is
// escaped, a missing file reads as empty and a write creates the file (LF).
// A file is read in its own encoding (UTF-8 or UTF-16 with or without a byte-order
// mark, else Windows-1252, the code page the platform's own reader reads; a file of
// ASCII alone counts as one in the code page) and a write gives it back in that
// encoding, with its byte-order mark, every line's own end (CR LF, LF or a lone CR) and
// every byte of the lines it does not write unchanged. A value between a pair of like
// quotes is read without them; text after a section's "]" is a comment.
namespace korvall {

// The value of key in section, blanks trimmed; defaultValue when the file, the
// section or the key is missing.
QString profileString(const QString &filePath, const QString &section, const QString &key,
                      const QString &defaultValue = QString());

// Sets key in section to value, creating the section and the file when needed.
// Returns false when the file cannot be written, and writes nothing when the section,
// the key or the value holds a line end (CR or LF) or a character the file's
// encoding cannot hold, or when the file written would not read back as written.
// A file that already reads byte for byte as the write would leave it is not touched.
// reason, when given, says why a write was refused, in words the user is shown
// ("skráin getur ekki geymt stafinn „Ł“ (Windows-1252)"); empty after a write.
bool writeProfileString(const QString &filePath, const QString &section, const QString &key,
                        const QString &value, QString *reason = nullptr);

} // namespace korvall
