#pragma once
// The doors of the subsystem of building registration table: the windows and services
// it offers the others, entered through openDoor and askDoor (notyetavailable.h). The
// hub's dispatcher opens the table of a building part here. Each door is a std::function member named as the system names the window
// or routine, filled by the subsystem's registerDoors at start (src/app).
#include "buildingtablewindow.h"

#include <QString>
#include <functional>

class QWidget;

namespace korvall::buildingtable {

struct BuildingTableDoors
{
    // OpnaSkraningartoflu(land number, part number): the building registration table of
    // a building part; hands the window back (the hub locks it in working view).
    std::function<QWidget *(const QString &landnr, const QString &mhlnr)> OpnaSkraningartoflu;

    // frmNyRein(): the building registration table while it is loaded, else null.
    std::function<BuildingTableWindow *()> frmNyRein;
};

// The one set of the program (one static, however many libraries include this).
inline BuildingTableDoors &doors()
{
    static BuildingTableDoors d;
    return d;
}

// Fills the doors whose windows and routines this subsystem has built; called once at
// start (src/app).
void registerDoors();

} // namespace korvall::buildingtable
