#pragma once
// The query result as a new workbook: captions in row 1, the rows from row 3, numbers
// of numeric columns as numbers, text columns as text, columns pushed together in the
// list hidden, and a sum under every totalled column.
#include <QList>
#include <QString>

#include <functional>

namespace korvall::reports {

class FyrirspurnarListi;

// Writes the list into a new workbook at slod, its sheet named after the title (the
// spreadsheet program's "sheet1" when the title cannot name a sheet). breiddir: each
// column's width in twips as the list shows it. framvinda gets the share of rows done
// (0 to 100). Returns the rows written, or -1 when the file could not be written.
int skrifaFyrirspurnarvinnubok(const QString &slod, const QString &titill, const FyrirspurnarListi &listi,
                               const QList<int> &breiddir, const std::function<void(int)> &framvinda = {});

} // namespace korvall::reports
