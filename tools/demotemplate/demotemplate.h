#pragma once
// The demo's registration workbook template, made on the spot so that no workbook is
// kept in the repository: the six sheets the building table writes, their heads in
// row 7 and a few sums below and beside the data, all invented.
#include <QString>

namespace korvall::demo {

// Writes the template as an .xlsx workbook to path; false, with *error, when it
// cannot be written.
bool writeRegistrationTemplate(const QString &path, QString *error = nullptr);

} // namespace korvall::demo
