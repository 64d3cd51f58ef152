#pragma once
// The doors of the subsystem of usage units and machine valuation: the windows and
// services it offers the others, entered through openDoor and askDoor
// (notyetavailable.h). Each door is a std::function member named as the system names
// the window or routine, filled by the subsystem's registerDoors at start (src/app).
#include <QString>
#include <functional>

namespace korvall::usageunits {

struct UsageUnitsDoors
{
    // OpnaNotaeiningar(land number, part number, location key, parcel name): the
    // usage-unit window frmBRein of a building part, shown modeless. The building-part
    // window hands over the text of its location-key field and its parcel-name label,
    // which head the window ("Notaeiningar <part>,<name>"); the rest of the header is
    // read from that window while it is open.
    std::function<void(const QString &landnr, const QString &mhl, const QString &stadgr, const QString &heiti)>
        OpnaNotaeiningar;
};

// The one set of the program (one static, however many libraries include this).
inline UsageUnitsDoors &doors()
{
    static UsageUnitsDoors d;
    return d;
}

// Fills the doors whose windows and routines this subsystem has built; called once at
// start (src/app).
void registerDoors();

} // namespace korvall::usageunits
