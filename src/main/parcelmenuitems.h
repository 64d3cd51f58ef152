#pragma once
// The items of the parcel menu "Afhendingar" on the main window: each reads the active
// row of the grid that raised the menu (the land-parcel list, or the parcel picker),
// checks it as its item does, and opens its window through the owning subsystem's door
// or runs its service (parcelmenu.h).
#include "parcelmenu.h"

#include <QObject>

class QWidget;

namespace korvall {
class SpreadGrid;
}

namespace korvall::main {

class ParcelMenuItems : public QObject
{
    Q_OBJECT
public:
    // Connects the items of the main window's menus, found by name.
    explicit ParcelMenuItems(QWidget *mainWindow);

    // The list grid the items read: the one that raised the menu, else the
    // land-parcel list's.
    SpreadGrid *listGrid() const;
    // The valuation-part grid of the hub when the hub raised the attachment items.
    SpreadGrid *hubGrid() const;
    // The active row of the list grid (an empty row without one).
    ParcelRow listRow() const;

private:
    void connectItem(const char *name, void (ParcelMenuItems::*handler)());

    void mnuBreytaLod_Click();
    void mnuAfhendingarlisti_Click();
    void mnuFravisa_Click();
    void mnuAthVinnugrunn_Click();
    void mnuBaetaIBidskra_Click();
    void mnutekklisti_Click();
    void mnuSiaflokka_Click();
    void mnuSiaSvfn_Click();
    void mnuSiaLod_Click();
    void mnuSkodaVidhengi_Click();
    void mnuSetjaInnVidhengi_Click();
    void mnuskraesk_Click();
    void mnuSkraTeiknESK_Click();
    void mnuLoftmynd_Click();
    void mnuSaekjaTeikn_Click();
    void mnuBstig_Click();
    void mnuMstig_Click();
    void mnuAth_Click();
    void mnuFaurtekid_Click();
    void mnuuppruni_Click();
    void mnuskodaskonnud_Click();

    QWidget *m_main;
};

} // namespace korvall::main
