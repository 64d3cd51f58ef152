#pragma once
// Printing the grid that has the focus in the main window's active child window.
#include <QDateTime>
#include <QString>

class QWidget;

// Prints the focused grid of the active child window of `adalgluggi` on the system
// printer (korvall::systemPrinter) with the register keeper's page head and a page
// number foot: the selected block, or after a question the whole grid. Does nothing
// when the focus is not on a grid.
void PrentaToflu(QWidget *adalgluggi, const QString &notandi);

namespace korvall {
// The head codes PrentaToflu prints above every page (exposed for tests).
QString gridPrintHeader(const QString &caption, const QString &user, const QDateTime &now);
} // namespace korvall
