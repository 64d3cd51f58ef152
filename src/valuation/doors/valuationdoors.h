#pragma once
// The doors of the subsystem of valuation parts and valuation units: the windows and
// services it offers the others, entered through openDoor and askDoor
// (notyetavailable.h). None is called yet; the valuation-part hub will open the
// editing window of each kind of valuation part here. Each door is a std::function
// member named as the system names the window or routine, filled by the subsystem's
// registerDoors at start (src/app).
#include <QString>
#include <functional>

namespace korvall::valuation {

struct ValuationDoors
{
    // FrmMhlEiningarLF(land number, name, kind): the stage tree of a parcel, modeless;
    // kind 1 changes building stages, 2 requests a new valuation stage. Unloads itself
    // when its tree cannot be fetched (423).
    std::function<void(const QString &landnr, const QString &heiti, int teg)> FrmMhlEiningarLF;
};

// The one set of the program (one static, however many libraries include this).
inline ValuationDoors &doors()
{
    static ValuationDoors d;
    return d;
}

} // namespace korvall::valuation
