#pragma once
// Printing a report-style list (a QTreeWidget with column heads and one row per
// top-level item) on the system printer (korvall::systemPrinter) as a plain
// fixed-pitch listing: title and page number, print time, the column heads in bold
// over a rule, one line per row with each column where it stands in the list.
#include <QDateTime>
#include <QString>
#include <Qt>
#include <functional>

class QTreeWidget;

namespace korvall {

// A row's key, kept under this role in its first column; rows whose key begins
// with "V" print in bold.
constexpr int ListRowKeyRole = Qt::UserRole;

// The width of a text in twips, in the font it will print in.
using TextWidthTwips = std::function<double(const QString &)>;

// The print time as the listing shows it: "dd-mmm-yy hh:mm", the month by its
// Icelandic short name.
QString listPrintStamp(const QDateTime &when);

} // namespace korvall

// The text brought to width twips: cut one character at a time from its end while
// it is wider, else padded with blanks until it is at least as wide. An empty
// text in a zero-width (hidden) column stays empty.
QString LagaTextaAdBreidd(const QString &texti, double breidd, const korvall::TextWidthTwips &textWidth);

// Prints the list under the title. Portrait, unless the column heads alone are
// wider than the page. A failure says "Villa: ", the error, " Prenta " and the
// title, and the print job is abandoned.
void PrentaLista(QTreeWidget *listi, const QString &titill);
