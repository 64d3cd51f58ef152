#pragma once
// What a window of another subsystem shows in the pick-one list frmVelja, and the row
// the user chose, as values: the caller writes the choice where it wants it.
#include <QList>
#include <QString>
#include <QStringList>

namespace korvall::worklists {

struct VeljaRod
{
    QStringList texts; // the columns, left to right
    // A keyed row (keyeditems.h): a key already listed adds nothing; an empty key is
    // no key.
    QString key;
    QString tag;
};

struct VeljaListi
{
    QString caption;        // the window's title
    QStringList headings;   // one a column
    QList<int> widths;      // of the first columns, in twips; the rest keep the list's own
    QString toolTip;        // of the list; none when empty
    QList<VeljaRod> rows;
};

// The row chosen with "&Velja" or a double-click.
struct VeljaVal
{
    QString texti;  // column 1
    QString tag;    // the row's tag
    QString texti3; // column 3, empty when the list has fewer
};

} // namespace korvall::worklists
