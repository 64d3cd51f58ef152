#pragma once
// The "Snið" menu's work on a column of the query window's result list, done on the
// list's model: a green column (text colour 65280) is one the query window totals in
// its Excel export and printout; "Þ" in a sub-item's tag marks the thousands format.
#include <QColor>
#include <QString>

class QAbstractItemModel;

namespace korvall::main {

// Green, 65280 as the system stores colours; a column back from green is black.
inline const QColor kTotalledColour(0, 255, 0);

// Whether the column's first sub-item is green.
bool isTotalledColumn(const QAbstractItemModel &list, int column);
// Makes every sub-item of the column black when the first is green, else green.
// False when a sub-item refused.
bool toggleTotalled(QAbstractItemModel &list, int column);

// A number of the list in its shown form (Icelandic signs: "," decimal, "." thousands)
// written again with or without thousands grouping, and with two decimals or none.
// A text that is not a number stays as it is.
QString formatListNumber(const QString &text, bool grouping, bool twoDecimals);
// "Þúsundir": when the first sub-item's tag is "Þ" the column goes back to plain
// numbers and the tags are cleared, else it is grouped in thousands and tagged "Þ";
// two decimals when the first sub-item's text has a decimal comma. False when a
// sub-item refused or the column is not in the list.
bool toggleThousands(QAbstractItemModel &list, int column);

} // namespace korvall::main
