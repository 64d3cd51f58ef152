#pragma once
// The doors of the subsystem of properties and unit linking: the windows and services
// it offers the others, entered through openDoor and askDoor (notyetavailable.h). The
// valuation and building windows open the property windows here. Each door is a std::function member named as the system names the window or
// routine, filled by the subsystem's registerDoors at start (src/app).
#include <QString>
#include <functional>

namespace korvall::properties {

struct PropertiesDoors
{
    // frmBrFnum(land number, property number): the property-number window with bLandnr
    // and txtGfnum filled, shown modally. "Skipta út fastanúmeri" of the ownership-part
    // grid's menu opens it.
    std::function<void(const QString &bLandnr, const QString &txtGfnum)> frmBrFnum;
    // frmFasteignir(land number, land number as shown, part number, municipality name):
    // the properties of a parcel as seen from one valuation part, a new window with
    // Landnr, BirtLandnr, cmhl and the caption of Label_FraSvfn set, kept in gOpidForm
    // while it is shown modally and released after. "Fasteignir" of the land-rights
    // window opens it.
    std::function<void(const QString &Landnr, const QString &BirtLandnr, const QString &cmhl,
                       const QString &sveitarfelag)>
        frmFasteignir;
};

// The one set of the program (one static, however many libraries include this).
inline PropertiesDoors &doors()
{
    static PropertiesDoors d;
    return d;
}

// Fills the doors whose windows and routines this subsystem has built; called once at
// start (src/app).
void registerDoors();

} // namespace korvall::properties
