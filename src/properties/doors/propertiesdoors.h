#pragma once
// The doors of the subsystem of properties and unit linking: the windows and services
// it offers the others, entered through openDoor and askDoor (notyetavailable.h). None
// is called yet; the valuation and building windows will open the property windows
// here. Each door is a std::function member named as the system names the window or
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
};

// The one set of the program (one static, however many libraries include this).
inline PropertiesDoors &doors()
{
    static PropertiesDoors d;
    return d;
}

} // namespace korvall::properties
