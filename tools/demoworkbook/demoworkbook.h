#pragma once
// The registration workbook of the demo's garage (part 02 of L200102) as its
// surveyor hands it in: filled in, computed and saved, ready for "E&xcel gögn".
// Invented data only.
#include <QString>

namespace korvall::demo {

// Writes the workbook to path (.xlsx); false, with *error, when it cannot be written.
bool writeRegistrationWorkbook(const QString &path, QString *error = nullptr);

} // namespace korvall::demo
