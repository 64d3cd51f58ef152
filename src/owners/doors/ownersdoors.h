#pragma once
// The doors of the subsystem of owners, link records and settlement: the windows and
// services it offers the others, entered through openDoor and askDoor
// (notyetavailable.h). None is called yet; the building table will open the settlement
// here, the hub the link records. Each door is a std::function member named as the
// system names the window or routine, filled by the subsystem's registerDoors at start
// (src/app).
#include <QString>
#include <functional>

namespace korvall::owners {

struct OwnersDoors
{
    // frmEignaskipting(land number, displayed land number, valuation-part number, name
    // number): the division declaration's percentages, modeless, owned by the main window.
    std::function<void(const QString &vLandnr, const QString &vbirtLandnr, const QString &vmhlnr,
                       const QString &vheinum)>
        frmEignaskipting;

    // SaekjaTengifaerslur(name, land number, displayed land number): the parcel's link
    // records.
    std::function<void(const QString &heiti, const QString &landnr, const QString &birtLandnr)>
        SaekjaTengifaerslur;
    // HefjaUppgjor(land number, method letter, name, municipality name): starts a
    // parcel settlement (322).
    std::function<void(const QString &landnr, const QString &adferd, const QString &heiti,
                       const QString &svfnHeiti)>
        HefjaUppgjor;
    // SkodaUppgjor(land number, part number or "%", name, municipality name): the
    // settlement view.
    std::function<void(const QString &landnr, const QString &mhlnr, const QString &heiti,
                       const QString &svfnHeiti)>
        SkodaUppgjor;
    // VeljaAdferd(current method letter, kind "L" parcel or "M" part, message): the
    // method dialog frmAdferd, shown modally; its gVal (0 when cancelled).
    std::function<int(const QString &adferd, const QString &teg, const QString &skilabod)> VeljaAdferd;
    // SaekjaESK(land number): the division declarations in progress on the parcel,
    // shown modally when there are any, before its delivery to the district
    // commissioner; returns when the window closes.
    std::function<void(const QString &cvalinlod)> SaekjaESK;

    // ---- link-record window ----
    // SaekjaFasteignayfirlit(land number): fills the valuation-unit tab of the open
    // link-record window again (328); nothing when the window is not open. The
    // valuation-unit window calls it when it closes after a change it was opened for
    // from that tab (tag "Yfirlit").
    std::function<void(const QString &landnr)> SaekjaFasteignayfirlit;
};

// The one set of the program (one static, however many libraries include this).
inline OwnersDoors &doors()
{
    static OwnersDoors d;
    return d;
}

// Fills the doors whose windows and routines this subsystem has built; called once at
// start (src/app).
void registerDoors();

} // namespace korvall::owners
