#pragma once
// The doors of the subsystem of register view of the building table: the windows and
// services it offers the others, entered through openDoor and askDoor
// (notyetavailable.h). None is called yet; the building table will open its locked
// view of the live register here. Each door is a std::function member named as the
// system names the window or routine, filled by the subsystem's registerDoors at start
// (src/app).
#include <functional>

namespace korvall::registerview {

struct RegisterViewDoors
{
};

// The one set of the program (one static, however many libraries include this).
inline RegisterViewDoors &doors()
{
    static RegisterViewDoors d;
    return d;
}

} // namespace korvall::registerview
