#pragma once
// Workbooks the client writes for the user to look at: a new file of its own in the
// user's temporary folder, opened in the desktop's spreadsheet program, where the
// user saves it where they like.
#include <QString>

class QObject;

namespace korvall {

// A new, unique workbook path in the user's temporary folder (made, private to the
// user, when missing), named after the title: characters a file name may not hold
// become "_", and a blank title gives "Listi". The file is created empty so that no
// other workbook takes the name; empty when no file could be made there.
QString nyVinnubokarslod(const QString &titill, const QString &endir = QStringLiteral("xlsx"));

// Hands the workbook to the desktop's spreadsheet program, which may take its time
// to take it, or refuse it: the wait shows its own words, "Prentun lokið" comes only
// once the program has it, and a refusal takes its place (the status line emptied, a
// box naming the workbook, which stays where the box says). context: the window the
// workbook is for.
void opnaIForriti(const QString &slod, QObject *context);

} // namespace korvall
