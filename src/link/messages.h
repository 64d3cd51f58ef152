#pragma once
// Status-line and error messages.
#include <QString>

// Sets the status line (the empty text clears it).
void SkrifaStodulinu(const QString &text);

// The frame's message routine for a non-zero SQL code; always 0.
int SynaSqlskilabod(int code);

namespace korvall {
// The text the status line shows now.
QString statusLineText();
} // namespace korvall
