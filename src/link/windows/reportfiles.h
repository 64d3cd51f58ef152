#pragma once
// Where the report preview saves its PDF files, and under what name; and the one
// routine that gives every file the program writes its folder.
#include <QStandardPaths>
#include <QString>

namespace korvall {

// The folder for a file the program writes (no final "/"): the system's folder of that
// kind, or, when KORVALL_FILES names a folder, that one for every kind (the demo keeps
// all it writes in its own folder, removed at its end). Empty when there is none.
QString outputFolder(QStandardPaths::StandardLocation kind);

// The user's documents folder (no final "/"). Tests point it elsewhere with
// setDocumentsFolder; an empty folder there restores the system's.
QString documentsFolder();
// Returns the folder it replaces.
QString setDocumentsFolder(const QString &folder);

// The PDF's title: the section head, or the window caption when that is empty,
// followed by the suffix.
QString pdfTitle(const QString &sHaus, const QString &caption, const QString &vidbskra);

// The file name of a PDF with that title: the title with every "/", "\" and control
// character replaced by "_" (titles come from server data and may hold them), and
// ".pdf". A title left empty is named "Skýrslur".
QString pdfFileName(const QString &title);

} // namespace korvall
