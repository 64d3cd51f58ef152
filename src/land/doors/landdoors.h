#pragma once
// The doors of the land-parcel subsystem: what the other subsystems open of it.
// Entered through openDoor (notyetavailable.h). Nothing is registered until the
// subsystem is built; its registerDoors then fills them at start (src/app).
#include "nyjarlodir.h"
#include "parcelformwindow.h"
#include "parcelviewwindow.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace korvall::land {

struct LandDoors
{
    // SkodaLandeign(land number, mode): the read-only parcel view frmLand; the
    // land-parcel list passes -1, the merge window 565.
    std::function<void(const QString &landnr, int mode)> SkodaLandeign;
    // frmStofn2: the new-parcel form, shown not modal and set up for a new parcel
    // (gStofnHamur as the caller leaves it).
    std::function<void()> frmStofn2;
    // SaekjaStofnhluta(land number, name): opens an existing parcel for change in the
    // parcel form ("<name> Breyta landeign") and hands the form back (the hub shows its
    // fee charge in it), nullptr when it did not open.
    std::function<QWidget *(const QString &landnr, const QString &heiti)> SaekjaStofnhluta;
    // PrentaUppruna / PrentaUrtekid(land number, title): the report of the parcel's
    // origin (785) and of the parcels taken out of it (786), in the report preview.
    std::function<void(const QString &landnr, const QString &title)> PrentaUppruna;
    std::function<void(const QString &landnr, const QString &title)> PrentaUrtekid;
    // The dialogs of a subdivision's new parcels, over the row's record that the caller
    // made first in gHeitiSafn() or gHnitSafn() (nyjarlodir.h); shown modally, the
    // caller reads the record after. A row without a record opens nothing.
    // frmHeiti2(row, heitisveit: municipality number in its first four characters,
    // settlement number in its last two): the row's name and designator.
    std::function<void(int radnumerHeitis, const QString &heitisveit)> frmHeiti2;
    // frmHnit(row's members): the row's point; gSjalfgefidHnit is set from the record.
    std::function<void(const HnitOpnun &opnun)> frmHnit;
    // FyrstaHnit(parcel window): the first point of the form's point grid, none when
    // its first row has no X; the subdivision window offers it to the first new parcel.
    std::function<std::optional<clsHnit>(QWidget *window)> FyrstaHnit;

    // The parcel form and the register view as the merger and deletion windows reach
    // them.
    // Stofn2Gluggi: the parcel form frmStofn2, loaded when it is not, for the merger
    // window to hand it the merged parcel (parcelformwindow.h).
    std::function<ParcelFormWindow *()> Stofn2Gluggi;
    // Stofn2Opinn / LandOpinn: the parcel form and the register view frmLand while they
    // are loaded, else nullptr (parcelviewwindow.h).
    std::function<ParcelFormWindow *()> Stofn2Opinn;
    std::function<ParcelViewWindow *()> LandOpinn;
};

// The one set of the program (one static, however many libraries include this).
inline LandDoors &doors()
{
    static LandDoors d;
    return d;
}

// Fills the doors whose windows and routines this subsystem has built; called once at
// start (src/app).
void registerDoors();

} // namespace korvall::land
