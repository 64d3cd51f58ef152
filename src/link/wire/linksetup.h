#pragma once
// Before the main link: the port query, the INI reader and the database check.
#include <QString>
#include <cstdint>

// Asks the port server for the port of a service and writes it into Tvinnir.ini
// ([Socket Tvinnir] serviceName=port) in the configuration folder. True when written.
// Only a port (digits, 1 to 65535) is written; any other answer is a failed query.
// On false, *failure (when given) tells why: the link library's text when the link
// failed. A link failure during the request, or a Tvinnir.ini that cannot be
// written, shows its message and ends the program.
bool SaekjaPort(const QString &serviceName, int32_t windowHandle, QString *failure = nullptr);

// Asks which database the main link reached (request 708). isDevelopment is set
// when it is the development database; an empty answer ends the program.
void AthugaGrunn(bool &isDevelopment);

// The value of key in section of an INI file in the configuration folder, at most
// 254 characters; "unknown" when the file, the section or the key is missing or the
// value is empty. Callers never save that answer as a value (see iniValueKnown).
// A file whose code page its bytes cannot tell is named once, in the message box, with
// its line and what to do (profileCodePageDoubt): its value is read all the same.
QString LesaIni(const QString &fileName, const QString &section, const QString &key);

// The folder of the program's INI files: the configuration folder, ending in "/".
QString FaWindowsMoppu();

namespace korvall {
// Tells the user, once in a run for each file and word, what profileString said of a
// settings file whose code page its bytes cannot tell (nothing when doubt is empty).
void nameCodePageDoubt(const QString &doubt);
// The INI reader's answer for "nothing there".
inline const QString kIniUnknown = QStringLiteral("unknown");
// The longest value LesaIni reads whole: a longer one comes back cut, so a value meant
// to be read back (a path) is not written longer than this.
constexpr int kIniValueMax = 254;
// True when an answer of LesaIni is a value, not its "nothing there".
inline bool iniValueKnown(const QString &value)
{
    return value != kIniUnknown;
}
} // namespace korvall
