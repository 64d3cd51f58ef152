#pragma once
// The grid whose right click raised the main window's parcel menu "Afhendingar" (or
// its attachment sub-menu "Viðhengi" alone). The menu's items act on that grid's
// active row, never on another list's: a raiser makes the clicked row its active row
// (its selection runs) and names its grid here right before the popup.
#include <QObject>
#include <QPointer>

namespace korvall::main {

// The one record of the program (one static, however many libraries include this).
inline QPointer<QObject> &parcelMenuRaiser()
{
    static QPointer<QObject> grid;
    return grid;
}

inline void raiseParcelMenuFrom(QObject *grid)
{
    parcelMenuRaiser() = grid;
}

} // namespace korvall::main
