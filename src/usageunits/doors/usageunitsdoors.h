#pragma once
// The doors of the subsystem of usage units and machine valuation: the windows and
// services it offers the others, entered through openDoor and askDoor
// (notyetavailable.h). None is called yet; the building windows will open the usage-
// unit window of a building part here. Each door is a std::function member named as
// the system names the window or routine, filled by the subsystem's registerDoors at
// start (src/app).
#include <functional>

namespace korvall::usageunits {

struct UsageUnitsDoors
{
};

// The one set of the program (one static, however many libraries include this).
inline UsageUnitsDoors &doors()
{
    static UsageUnitsDoors d;
    return d;
}

} // namespace korvall::usageunits
