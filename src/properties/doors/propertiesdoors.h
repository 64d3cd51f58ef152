#pragma once
// The doors of the subsystem of properties and unit linking: the windows and services
// it offers the others, entered through openDoor and askDoor (notyetavailable.h). The
// valuation and building windows open the property windows here. Each door is a std::function member named as the system names the window or
// routine, filled by the subsystem's registerDoors at start (src/app).
#include <QString>
#include <functional>

class QWidget;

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
    // OpnaFasteignaspjald(owner, property number): the property card by the cards'
    // opening protocol (FrmFasteign with the /f switch, else FrmFasteigno), shown modally
    // when its fill succeeded. The link-record window opens it on a double click and
    // refills its grid after.
    std::function<void(QWidget *eigandi, const QString &fasteignnr)> OpnaFasteignaspjald;
    // frmAllarFasteignir(owner, land number, land number as shown): every property of
    // the parcel, shown modally. "Fasteignir" of the link-record window opens it.
    std::function<void(QWidget *eigandi, const QString &landnr, const QString &birtLandnr)> frmAllarFasteignir;
    // frmTengjaFasteign(owner, land number, as shown, current property number ("0"
    // none), name number): the unit-linking window, a new one held in gOpidForm while
    // it is shown modally. Returns its Breytt. "Teng&ja" of the link-record window.
    std::function<bool(QWidget *eigandi, const QString &Landnr, const QString &BirtLandnr, const QString &matseining,
                       const QString &Heinum)>
        frmTengjaFasteign;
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
