#pragma once
// The doors of the subsystem of subdivision, merger and moves between parcels: the
// windows and services it offers the others, entered through openDoor and askDoor
// (notyetavailable.h). None is called yet; the parcel form will open the subdivision
// and merger windows here. Each door is a std::function member named as the system
// names the window or routine, filled by the subsystem's registerDoors at start
// (src/app).
#include <QString>
#include <functional>

namespace korvall::groups {

struct GroupsDoors
{
    // OpnaFlutningsglugga(land number): a new move window frmfluttmats for the parcel,
    // kept in gOpidForm while it is shown modally and released after; it reads
    // gValinSvfn as the caller leaves it.
    std::function<void(const QString &landnr)> OpnaFlutningsglugga;
};

// The one set of the program (one static, however many libraries include this).
inline GroupsDoors &doors()
{
    static GroupsDoors d;
    return d;
}

} // namespace korvall::groups
