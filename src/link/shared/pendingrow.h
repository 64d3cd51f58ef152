#pragma once
// The marks of a row of the link window's pending list (lstvTIL), which the group
// window reads too before it undoes a link: bold the main unit, grey (ghosted,
// keyeditems.h) a unit linked already on the server, plain a link still to be made.
// The two marks go together (a chosen main unit may be one linked already), so they
// are read and written here alone, never from the row's font or colour elsewhere.
class QTreeWidgetItem;

namespace korvall {

struct PendingRow
{
    bool adal = false;  // bold: the main unit
    bool tengd = false; // grey: linked already
    // Neither: a link still to be made.
    bool bidandi() const { return !adal && !tengd; }
};

// The marks of the row (column 0).
PendingRow pendingRow(const QTreeWidgetItem *item);
// Bold or not, the grey mark left as it is.
void setPendingMain(QTreeWidgetItem *item, bool adal);
// Grey or not, the bold mark left as it is.
void setPendingLinked(QTreeWidgetItem *item, bool tengd);

} // namespace korvall
