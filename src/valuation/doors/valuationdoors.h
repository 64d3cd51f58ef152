#pragma once
// The doors of the subsystem of valuation parts and valuation units: the windows and
// services it offers the others, entered through openDoor and askDoor
// (notyetavailable.h). None is called yet; the valuation-part hub will open the
// editing window of each kind of valuation part here. Each door is a std::function
// member named as the system names the window or routine, filled by the subsystem's
// registerDoors at start (src/app).
#include "buildingpartwindow.h"

#include <QString>
#include <functional>

class QWidget;

namespace korvall::valuation {

// What the hub puts into the valuation-unit window FastMynd for a new unit of the
// parcel's farm record (part "00").
struct NyMatseining
{
    QString notKodi;     // NotKodi: usage code
    QString notTexti;    // NotTexti: usage text
    QString mhlnr;       // txtPEpilog and fpMMhl ("00")
    QString heinum;      // labHeinum: name number
    QString heiti;       // HeTexti: the name of that name number
    QString birtLandnr;  // caption of the label Landnr
    QString landnr;      // tag of the label Landnr
    QString sveit;       // municipality name by land number
    QString notandanr;   // HeimTexti
    QString fastanr = QStringLiteral("0000000"); // FnrTexti
    QString tag = QStringLiteral("Matshlutar");  // the window's tag
};

struct ValuationDoors
{
    // FrmMhlEiningarLF(land number, name, kind): the stage tree of a parcel, modeless;
    // kind 1 changes building stages, 2 requests a new valuation stage. Unloads itself
    // when its tree cannot be fetched (423).
    std::function<void(const QString &landnr, const QString &heiti, int teg)> FrmMhlEiningarLF;

    // OpnaMatshluta(parcel's land number, part number, mode -1): the base record of a
    // valuation part in frmSMhl, offering to create it in the working database when it
    // is not found. Hands the window back (the hub locks it in working view).
    std::function<QWidget *(const QString &landnr, const QString &mhlnr, int hamur)> OpnaMatshluta;
    // The editing window of a part of each kind (land number, part number, save code of
    // an existing part): OpnaMannvirki a building part ("M", method "0", 422),
    // OpnaFlot a surface (583), OpnaHlunnindi benefits (568), OpnaLandrettindi land
    // rights (756). They lock themselves while gMaBreytaGognum is 0.
    std::function<void(const QString &landnr, const QString &mhlnr, int vistKodi)> OpnaMannvirki;
    std::function<void(const QString &landnr, const QString &mhlnr, int vistKodi)> OpnaFlot;
    std::function<void(const QString &landnr, const QString &mhlnr, int vistKodi)> OpnaHlunnindi;
    std::function<void(const QString &landnr, const QString &mhlnr, int vistKodi)> OpnaLandrettindi;
    // LesaMatseiningu(land number, part number, floor, unit, mode, show, property
    // number, caller's tag): reads an existing valuation unit into FastMynd; hands the
    // window back.
    std::function<QWidget *(const QString &landnr, const QString &mhlnr, const QString &haed,
                            const QString &eining, int hamur, bool birta, const QString &fastanr,
                            const QString &kallari)>
        LesaMatseiningu;
    // OpnaNyjaMatseiningu(values): FastMynd prepared for a new unit and shown; hands the
    // window back.
    std::function<QWidget *(const NyMatseining &gildi)> OpnaNyjaMatseiningu;
    // FaNyttMatsnumer(name number, unit designation): a new valuation-unit number
    // (166); "" after status message 105.
    std::function<QString(const QString &heinum, const QString &merking)> FaNyttMatsnumer;
    // VeljaAstaedu(number, land number, designation, name, municipality, usage text,
    // mode, displayed land number, forming): the reasons dialog for a formed unit,
    // modal; it records the reason itself (595). forming, when given, forms the unit
    // once a reason is confirmed, before it is recorded: backing out forms nothing.
    std::function<void(const QString &fnum, const QString &landnr, const QString &epilog, const QString &heiti,
                       const QString &sveit, const QString &notTexti, const QString &hamur,
                       const QString &birtLandnr, std::function<bool()> verk)>
        VeljaAstaedu;

    // The building-part window as the usage-unit window reaches it.
    // SByggOpinn: frmSBygg while it is loaded, else nullptr (buildingpartwindow.h).
    std::function<BuildingPartWindow *()> SByggOpinn;
};

// The one set of the program (one static, however many libraries include this).
inline ValuationDoors &doors()
{
    static ValuationDoors d;
    return d;
}

// Fills the doors whose windows and routines this subsystem has built; called once at
// start (src/app).
void registerDoors();

} // namespace korvall::valuation
