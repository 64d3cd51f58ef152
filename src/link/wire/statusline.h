#pragma once
// The main window's status line, as the services write it.
#include <QString>

// Sets the status line (the empty text clears it).
void SkrifaStodulinu(const QString &text);

namespace korvall {
// The text the status line shows now.
QString statusLineText();
} // namespace korvall
