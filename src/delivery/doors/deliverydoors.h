#pragma once
// The doors of the delivery, confirmation and notification subsystem: what the other
// subsystems open of it. Entered through openDoor (notyetavailable.h). Nothing is
// registered until the subsystem is built; its registerDoors then fills them at start
// (src/app).
#include "errorlistwindow.h"

#include <QString>
#include <functional>

class QWidget;

namespace korvall::delivery {

struct DeliveryDoors
{
    // frmTilkynning: the notification list, shown modeless from the main window's
    // "&Tilkynningar".
    std::function<void()> frmTilkynning;
    // frmAfhendingar: the delivery list, shown modeless from "Skoða afhendingar".
    std::function<void()> frmAfhendingar;
    // SaekjaAfhendingarsogu(land number, name): the parcel's delivery history (281) in
    // its window, captioned with the land number, "-" and the name.
    std::function<void(const QString &landnr, const QString &heiti)> SaekjaAfhendingarsogu;
    // UndirbuaAfhendingu(land number, name, municipality name, mode, displayed land
    // number): the delivery window, shown modally; mode 4 a rejection to the
    // originator. Sets gAfgreitt when the delivery or rejection went through.
    std::function<void(const QString &landnr, const QString &heiti, const QString &svfnHeiti, int hamur,
                       const QString &birtLandnr)>
        UndirbuaAfhendingu;
    // AfhendaEdaSenda(municipality, settlement, land number, name, index, displayed land
    // number, previous recipient): index 1 delivers to the register keeper, index 0 sends
    // the work on into another user's working database, offering the previous recipient
    // (the current user when empty).
    std::function<void(const QString &svfn, const QString &byggd, const QString &landnr, const QString &heiti,
                       int index, const QString &birtLandnr, const QString &fyrriVidtakandi)>
        AfhendaEdaSenda;
    // frmFlokkar(land number): the category picker for choosing only, shown modally;
    // the text of the leaf node taken with "Á&fram", empty when the picker was closed
    // any other way or had no categories for the parcel.
    std::function<QString(const QString &landnr)> frmFlokkar;
    // FrmTekklisti(land number, kind): the checklist of the parcel's case, shown
    // modally (SaekjaTekklistann with the kind, 1 from the parcel menu).
    std::function<void(const QString &landnr, int kind)> FrmTekklisti;
    // frmSiaTeg, frmSiaEmnr: the notification list's type and office filters, shown
    // modally; they store and apply their filters themselves. "Tegundir" and "Embætti"
    // of the list's context menu open them.
    std::function<void()> frmSiaTeg;
    std::function<void()> frmSiaEmnr;

    // ---- error check ----
    // KeyraVilluleit(land number, displayed land number): the error check before
    // confirmation, its result in the error list frmVilla (modeless).
    std::function<void(const QString &landnr, const QString &birtLandnr)> KeyraVilluleit;
    // BeraSamanEignir(land number): the parcel's properties in the working database and
    // in the register side by side (641), from the error list's "Samanb.stofnhl..".
    std::function<void(const QString &landnr)> BeraSamanEignir;
    // The checklist as the delivery window uses it: FrmTekklisti with the kind (0 the
    // confirm mode), answering its TekkHaettavid: -1 when the user gave up ("Hætta
    // við" or the close box), 0 when the delivery may go on.
    std::function<int(const QString &landnr, int kind)> TekklistiSvar;
    // ---- delivery ----
    // frmSenda(land number, name, displayed land number, previous recipient): the
    // send-on window "Senda gögn áfram" (modeless) for the hub's parcel; the previous
    // recipient is the current user when empty.
    std::function<void(const QString &landnr, const QString &heiti, const QString &birtLandnr,
                       const QString &fyrriVidtakandi)>
        frmSenda;
    // PrentaMottokulista(delivery window, action 257 or 642): the receipt list of the
    // parcel the window shows, printed.
    std::function<void(QWidget *afhending, int adgerd)> PrentaMottokulista;

    // The error list as the checks of other subsystems fill it.
    // VilluGluggi: the error list frmVilla, loaded when it is not (errorlistwindow.h).
    std::function<ErrorListWindow *()> VilluGluggi;
};

// Fills the doors at start.
void registerDoors();

// The one set of the program (one static, however many libraries include this).
inline DeliveryDoors &doors()
{
    static DeliveryDoors d;
    return d;
}

} // namespace korvall::delivery
