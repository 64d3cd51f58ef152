#pragma once
// The settings of the "Stillingar" window: the idle pulse and the Excel template of
// the building registration tables.
#include "fieldform.h"

#include <QString>

namespace korvall::main {

// The pulse's minutes as the window's field "fppuls" gives them: a whole number from 0
// (no pulse; an empty field says so too) to 32767.
const korvall::RecordField &pulsField();

// The template path: the user's "Almennt"/"ExcelTemp", else dovazu.ini [Almennt]
// ExcelTemp; empty when neither holds one (the INI reader's "unknown" is no path).
QString excelTemplatePath();
// Saves the path as "Almennt"/"ExcelTemp"; an empty path or "unknown" is not saved.
// False when the store did not keep it; *failure then says why.
bool saveExcelTemplatePath(const QString &path, QString *failure = nullptr);

// The pulse in minutes takes effect at once: saved as "puls"/"puls", set in gPuls,
// and the main window's idle timer runs only while it is above 0. False when the
// store did not keep it (it still holds for this run); *failure then says why.
bool setPulse(int minutes, QString *failure = nullptr);

} // namespace korvall::main
