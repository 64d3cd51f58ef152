#pragma once
#include <QString>

// Appends one line to the debug log BGLOG.TXT; only with the /debug switch.
void SkrifaLog(const QString &text);

namespace korvall {
// BGLOG.TXT in the program folder when it is writable, else in the per-user data
// folder. Tests point it elsewhere.
QString debugLogPath();
void setDebugLogPath(const QString &path);
} // namespace korvall
