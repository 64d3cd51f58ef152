#pragma once
// Workbooks the client writes for the user to look at: a new file of its own in the
// user's temporary folder, opened in the desktop's spreadsheet program, where the
// user saves it where they like.
#include <QString>

namespace korvall {

// A new, unique workbook path in the user's temporary folder (made, private to the
// user, when missing), named after the title: characters a file name may not hold
// become "_", and a blank title gives "Listi". The file is created empty so that no
// other workbook takes the name; empty when no file could be made there.
QString nyVinnubokarslod(const QString &titill, const QString &endir = QStringLiteral("xlsx"));

// Opens the file in the desktop's program for it; false when nothing opened it.
bool opnaIForriti(const QString &slod);

} // namespace korvall
