#pragma once
// The doors of the subsystem of building registration table: the windows and services
// it offers the others, entered through openDoor and askDoor (notyetavailable.h). None
// is called yet; the hub and the building windows will open the table of a building
// part here. Each door is a std::function member named as the system names the window
// or routine, filled by the subsystem's registerDoors at start (src/app).
#include <functional>

namespace korvall::buildingtable {

struct BuildingTableDoors
{
};

// The one set of the program (one static, however many libraries include this).
inline BuildingTableDoors &doors()
{
    static BuildingTableDoors d;
    return d;
}

} // namespace korvall::buildingtable
