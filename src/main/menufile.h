#pragma once
// The services behind the menu "&Skrár" that are more than opening a window: the
// description of a report entry (448) and the printer menu. No widgets of the main
// window here.
#include <QString>

namespace korvall::main {

constexpr int KEYRA_SKYRSLU = 448;

// The description of a query (448): field 3 of the last line before the one whose
// field 1 is "&&&&"; empty when the request failed or gave none.
QString reportDescription(const QString &queryNumber);

// "&Stilla prentara": the printer window (a door), then gPrentari's printer made the
// program's current printer when it is installed (an empty gPrentari, or the INI
// reader's "unknown", keeps the current one), then the common dialog's printer
// dialog, whose choice is the program's printer for the rest of the run.
void StillaPrentara();

} // namespace korvall::main
