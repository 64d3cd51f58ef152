#pragma once
#include <QString>

// The profile-string functions of INI files, with the semantics the program was
// written for: sections and keys are matched without regard to case, nothing is
// escaped, a missing file reads as empty and a write creates the file. Files are
// written in UTF-8; a file that is not valid UTF-8 is read as Windows-1252.
namespace korvall {

// The value of key in section, blanks trimmed; defaultValue when the file, the
// section or the key is missing.
QString profileString(const QString &filePath, const QString &section, const QString &key,
                      const QString &defaultValue = QString());

// Sets key in section to value, creating the section and the file when needed.
// Returns false when the file cannot be written, and writes nothing when the section,
// the key or the value holds a line end (CR or LF).
bool writeProfileString(const QString &filePath, const QString &section, const QString &key,
                        const QString &value);

} // namespace korvall
