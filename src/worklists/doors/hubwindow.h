#pragma once
// What the other subsystems reach of the valuation-part hub frmVMhl: the windows that
// deliver, send on, settle, delete or print for the hub's parcel read its grid and
// header, set its buttons after a send and take it back or away. Implemented by the
// hub; the loaded hub is the door worklists::doors().frmVMhl (loadedHub(), nullptr
// when the hub is not loaded). Header-only, Qt forward declarations only.
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace korvall {
class MaskedEdit;
class SpreadGrid;
} // namespace korvall

namespace korvall::worklists {

class HubWindow
{
public:
    virtual ~HubWindow() = default;

    // The hub's own window: the hourglass goes on it, and whether it is shown.
    virtual QWidget *widget() = 0;
    // The parcel's land number: the tag of txtPLandnr.
    virtual QString landnr() const = 0;
    // Whether it shows its parcel's working data (loaded last in working mode).
    virtual bool vinnuhamur() const = 0;
    // Stadfest: set by the windows that confirm the parcel.
    virtual void setStadfest(bool stadfest) = 0;
    // The case the hub's work on its parcel goes under, 0 none: the one its take found
    // or opened, kept by the hub from there until its release or its end, whatever
    // case another road makes current meanwhile.
    virtual int malsnr() const { return 0; }
    // A change of the hub's parcel (the parcel form opened on it) opened a case for it:
    // it is the hub's work's case from here, when the hub had none.
    virtual void takaVidMali(int malsnr) { (void)malsnr; }
    // The parcel's work was confirmed, delivered or sent on: the case it went under
    // ends with it, and the hub's next take reads the parcel's case anew.
    virtual void malLokid() {}

    // -- Controls by their system names. sprVMhl: column 1 the part number, 5 the
    // kind, 7 the land number, 8 the name number; rows 1 to gFjoldiMhl.
    virtual korvall::SpreadGrid *sprVMhl() const = 0;
    virtual korvall::MaskedEdit *txtPStadgr() const = 0;
    virtual korvall::MaskedEdit *txtPLandnr() const = 0;
    virtual QLabel *txtPLodNafn() const = 0;
    virtual QPushButton *butSenda(int index) const = 0; // 1 "&Afhenda", 0 "Senda á&fram"
    virtual QPushButton *butBreyta() const = 0;
    virtual QPushButton *butMUppgj() const = 0;
    virtual QPushButton *butSkra() const = 0;
    virtual QPushButton *butVelja() const = 0;
    virtual QPushButton *butEtengi() const = 0;
    virtual QPushButton *butVinnug() const = 0;
    virtual QPushButton *butHenda() const = 0;
    virtual QPushButton *butSaman() const = 0;
    virtual QPushButton *cmdFravisa() const = 0;

    // -- Routines.
    // "Til &baka": leaves the hub and reloads the land-parcel list.
    virtual void butTilbaka_Click() = 0;
    // Unload frmVMhl: its unload steps (the switch back to the register database),
    // then the window goes.
    virtual void Unload() = 0;
};

} // namespace korvall::worklists
