/*
 * Turns clicks on the parcel menu's actions into calls on the subsystems' doors or on the services
 * of parcelmenu.h. The constructor ties each named action to a handler, and a handler that needs a
 * parcel takes a fresh ParcelRow from listRow(), so no selection is kept between clicks. Where the
 * item has a selection check, it runs before anything opens, and a failed check ends the handler.
 * The arguments then go out either as column 18 holds the land number or through bare(), depending
 * on the item. The attachment and ownership items also read the hub, through
 * worklists::loadedHub().
 */
#include "parcelmenuitems.h"

#include "deliverydoors.h"
#include "faerslur.h"
#include "landdoors.h"
#include "maindoors.h"
#include "maskededit.h"
#include "notandarettindi.h"
#include "notyetavailable.h"
#include "ownersdoors.h"
#include "parcelmenuraiser.h"
#include "reportsdoors.h"
#include "spreadgrid.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace korvall::main {

namespace {

// Columns of the land-parcel grids the items read.
constexpr int kMuni = 1;
constexpr int kMuniName = 2;
constexpr int kShownLandnr = 4;
constexpr int kName = 5;
constexpr int kLandnr = 18;

// Columns of the hub's valuation-part grid.
constexpr int kMhlnr = 1;
constexpr int kHeitinr = 8;

const QString kTitle = QStringLiteral("Landeignir");

// Gives the grid that raised the menu only if it is a SpreadGrid with this object name.
// qobject_cast passes a null raiser through as null, so a menu opened from elsewhere, or a raiser
// of another type, ends in nullptr and the caller can fall back.
SpreadGrid *raisingGrid(const char *name)
{
    auto *grid = qobject_cast<SpreadGrid *>(parcelMenuRaiser().data());
    return grid && grid->objectName() == QLatin1String(name) ? grid : nullptr;
}

// Looks the grid up inside the named window rather than directly under the main window, because
// several windows may hold a grid of the same name. A missing main window, window or grid gives
// nullptr.
SpreadGrid *gridOfWindow(QWidget *main, const char *window, const char *grid)
{
    if (!main)
        return nullptr;
    QWidget *w = main->findChild<QWidget *>(QLatin1String(window));
    return w ? w->findChild<SpreadGrid *>(QLatin1String(grid)) : nullptr;
}

} // namespace

// The main window must not be null, since connectItem() searches it at once, and its actions must
// already exist under these object names: an action created later is not connected. As its parent,
// the main window also deletes this object.
ParcelMenuItems::ParcelMenuItems(QWidget *mainWindow) : QObject(mainWindow), m_main(mainWindow)
{
    setObjectName(QStringLiteral("parcelMenuItems"));
    connectItem("mnuBreytaLod", &ParcelMenuItems::mnuBreytaLod_Click);
    connectItem("mnuAfhendingarlisti", &ParcelMenuItems::mnuAfhendingarlisti_Click);
    connectItem("mnuFravisa", &ParcelMenuItems::mnuFravisa_Click);
    connectItem("mnuAthVinnugrunn", &ParcelMenuItems::mnuAthVinnugrunn_Click);
    connectItem("mnuBaetaIBidskra", &ParcelMenuItems::mnuBaetaIBidskra_Click);
    connectItem("mnutekklisti", &ParcelMenuItems::mnutekklisti_Click);
    connectItem("mnuSiaflokka", &ParcelMenuItems::mnuSiaflokka_Click);
    connectItem("mnuSiaSvfn", &ParcelMenuItems::mnuSiaSvfn_Click);
    connectItem("mnuSiaLod", &ParcelMenuItems::mnuSiaLod_Click);
    connectItem("mnuSkodaVidhengi", &ParcelMenuItems::mnuSkodaVidhengi_Click);
    connectItem("mnuSetjaInnVidhengi", &ParcelMenuItems::mnuSetjaInnVidhengi_Click);
    connectItem("mnuskraesk", &ParcelMenuItems::mnuskraesk_Click);
    connectItem("mnuSkraTeiknESK", &ParcelMenuItems::mnuSkraTeiknESK_Click);
    connectItem("mnuLoftmynd", &ParcelMenuItems::mnuLoftmynd_Click);
    connectItem("mnuSaekjaTeikn", &ParcelMenuItems::mnuSaekjaTeikn_Click);
    connectItem("mnuBstig", &ParcelMenuItems::mnuBstig_Click);
    connectItem("mnuMstig", &ParcelMenuItems::mnuMstig_Click);
    connectItem("mnuAth", &ParcelMenuItems::mnuAth_Click);
    connectItem("mnuFaurtekid", &ParcelMenuItems::mnuFaurtekid_Click);
    connectItem("mnuuppruni", &ParcelMenuItems::mnuuppruni_Click);
    connectItem("mnuskodaskonnud", &ParcelMenuItems::mnuskodaskonnud_Click);
}

void ParcelMenuItems::connectItem(const char *name, void (ParcelMenuItems::*handler)())
{
    // A name without an action is passed over silently, so a renamed action leaves its menu item
    // doing nothing.
    if (auto *action = m_main->findChild<QAction *>(QString::fromUtf8(name)))
        connect(action, &QAction::triggered, this, handler);
}

SpreadGrid *ParcelMenuItems::listGrid() const
{
    // The raising grid comes first because its name alone is compared, whichever window it sits
    // in. Only when that fails is the grid under frmVLand taken, and the result is still null if
    // that window is absent.
    if (SpreadGrid *grid = raisingGrid("sprLand"))
        return grid;
    return gridOfWindow(m_main, "frmVLand", "sprLand");
}

SpreadGrid *ParcelMenuItems::hubGrid() const
{
    worklists::HubWindow *hub = worklists::loadedHub();
    return hub ? hub->sprVMhl() : nullptr;
}

// Copies the cells out of the grid, so the handlers work on values that stay the same even if the
// grid is reloaded while a window is open.
ParcelRow ParcelMenuItems::listRow() const
{
    ParcelRow row;
    SpreadGrid *grid = listGrid();
    if (!grid)
        return row;
    row.rowCount = grid->maxRows();
    row.activeRow = grid->activeRow();
    // The counts are set before this test so that the Row checks can compare them. With 5 rows, an
    // active row of 0 or 6 returns here with every text empty, which the Blank, Exact and
    // ParcelBox checks then refuse.
    if (row.activeRow < 1 || row.activeRow > row.rowCount)
        return row;
    const int r = row.activeRow;
    row.landnr = grid->text(kLandnr, r);
    row.name = grid->text(kName, r);
    row.shownLandnr = grid->text(kShownLandnr, r);
    row.muniName = grid->text(kMuniName, r);
    row.muni = grid->text(kMuni, r);
    return row;
}

// --- register actions and filters ---

void ParcelMenuItems::mnuBreytaLod_Click()
{
    const ParcelRow row = listRow();
    if (!selectionPasses(SelectionCheck::ParcelBox, row))
        return;
    openWindowDoor(land::doors().SaekjaStofnhluta, QStringLiteral("Breyta landeign"), kTitle, row.bare(), row.name);
}

void ParcelMenuItems::mnuAfhendingarlisti_Click()
{
    // No selection check here: without an active row the door is still called, with an empty name.
    const ParcelRow row = listRow();
    openDoor(delivery::doors().SaekjaAfhendingarsogu, QStringLiteral("Afhendingarlisti"), kTitle, row.bare(),
             row.name);
}

void ParcelMenuItems::mnuFravisa_Click()
{
    // Both callbacks look up their door only when called, and FravisaLandeign decides whether and
    // in what order that happens. The mode hamur is handed through unchanged.
    const auto deliver = [](const QString &landnr, const QString &heiti, const QString &svfnHeiti, int hamur,
                            const QString &birtLandnr) {
        openDoor(delivery::doors().UndirbuaAfhendingu, QStringLiteral("Frávísa til upprunaaðila"), kTitle, landnr,
                 heiti, svfnHeiti, hamur, birtLandnr);
    };
    const auto reload = [](const QString &landnr) {
        openDoor(worklists::doors().UppfaeraLandeignalista, QStringLiteral("Landeignir"), kTitle, landnr);
    };
    FravisaLandeign(listRow(), deliver, reload);
}

void ParcelMenuItems::mnuAthVinnugrunn_Click()
{
    AthugaVinnugrunn(listRow());
}

void ParcelMenuItems::mnuBaetaIBidskra_Click()
{
    const ParcelRow row = listRow();
    // Exact refuses only a wholly empty column 18; a number made of spaces passes here, whereas
    // Blank would stop it.
    if (!selectionPasses(SelectionCheck::Exact, row))
        return;
    const auto &picker = delivery::doors().frmFlokkar;
    // The picker is handed on to SetjaIBidskra instead of being opened through openDoor, so an
    // empty one must be caught here. The user then gets the notice and no request is sent.
    if (!picker) {
        windowNotYetAvailable(QStringLiteral("Flokkar"), kTitle);
        return;
    }
    SetjaIBidskra(row, picker);
}

void ParcelMenuItems::mnutekklisti_Click()
{
    const ParcelRow row = listRow();
    if (!selectionPasses(SelectionCheck::Blank, row))
        return;
    openDoor(delivery::doors().FrmTekklisti, QStringLiteral("Tékklisti"), kTitle, row.bare(), 1);
}

void ParcelMenuItems::mnuSiaflokka_Click()
{
    // The filter items concern the list as a whole, so this one and the two after it read no row
    // and make no check.
    openDoor(worklists::doors().frmSia, QStringLiteral("Flokkar"), kTitle);
}

void ParcelMenuItems::mnuSiaSvfn_Click()
{
    openDoor(worklists::doors().frmSiaSvfn, QStringLiteral("Sveitarfélög"), kTitle);
}

void ParcelMenuItems::mnuSiaLod_Click()
{
    openDoor(worklists::doors().frmSiaLod, QStringLiteral("Tegund landeigna"), kTitle);
}

// --- documents, drawings, attachments, stages and lineage ---

void ParcelMenuItems::mnuSkodaVidhengi_Click()
{
    SkodaVidhengi(listRow());
}

void ParcelMenuItems::mnuSetjaInnVidhengi_Click()
{
    const ParcelRow row = listRow();
    if (!selectionPasses(SelectionCheck::RowWithBox, row))
        return;
    // Raised by the hub, the attachment goes with the hub's valuation part too.
    QString mhlnr;
    if (gValmyndListi == 2) {
        SpreadGrid *hub = hubGrid();
        // The null test must come first, as the hub may not be loaded. With the hub's row 3 active
        // this takes column 1 of row 3; without a hub or an active row the attachment goes with an
        // empty part number.
        mhlnr = hub && hub->activeRow() >= 1 ? hub->text(kMhlnr, hub->activeRow()) : QStringLiteral("");
    }
    openDoor(reports::doors().frmVidhengi, QStringLiteral("Viðhengi"), kTitle, row.bare(), row.name, mhlnr);
}

void ParcelMenuItems::mnuskraesk_Click()
{
    // Asks for the hub itself rather than hubGrid(), because the land number and its displayed
    // text come from the window and not from the grid.
    worklists::HubWindow *vmhl = worklists::loadedHub();
    SpreadGrid *hub = vmhl ? vmhl->sprVMhl() : nullptr;
    if (!hub)
        return;
    const int r = hub->activeRow();
    // With 4 rows, active rows 1 to 4 go on, while 0 and 5 end the item without a box.
    if (hub->maxRows() < r || r <= 0)
        return;
    // The hub's land-number field: text the displayed number, tag the land number.
    openDoor(owners::doors().frmEignaskipting, QStringLiteral("Eignaskipting"), kTitle, vmhl->landnr(),
             vmhl->txtPLandnr()->text(), hub->text(kMhlnr, r), hub->text(kHeitinr, r));
}

void ParcelMenuItems::mnuSkraTeiknESK_Click()
{
    const ParcelRow row = listRow();
    if (!selectionPasses(SelectionCheck::Row, row))
        return;
    // The window's caption takes column 18 as the list shows it; users without TEIKN
    // only see what is registered.
    openDoor(reports::doors().frmByggSkjol, QStringLiteral("Skjalaskráning"), kTitle, row.landnr, row.bare(),
             Notandarettindi.TEIKN == 0);
}

void ParcelMenuItems::mnuLoftmynd_Click()
{
    // Passes column 18 unchecked and as the list holds it, not through bare(), so the door may
    // receive an empty text.
    openDoor(main::doors().SkodaLoftmynd, QStringLiteral("Loftmynd"), kTitle, listRow().landnr);
}

void ParcelMenuItems::mnuSaekjaTeikn_Click()
{
    SaekjaTeikningar(listRow());
}

void ParcelMenuItems::mnuBstig_Click()
{
    const ParcelRow row = listRow();
    // The same door serves this item and mnuMstig_Click; only the caption and the last argument
    // differ, 1 here and 2 there, so the two values must not be swapped.
    openDoor(valuation::doors().FrmMhlEiningarLF, QStringLiteral("Breyta byggingarstigi"), kTitle, row.bare(),
             row.name, 1);
}

void ParcelMenuItems::mnuMstig_Click()
{
    const ParcelRow row = listRow();
    openDoor(valuation::doors().FrmMhlEiningarLF, QStringLiteral("Beiðni um breytt matsstig"), kTitle, row.bare(),
             row.name, 2);
}

void ParcelMenuItems::mnuAth_Click()
{
    const ParcelRow row = listRow();
    if (!selectionPasses(SelectionCheck::Exact, row))
        return;
    // The number goes out twice, as column 18 holds it and as column 4 shows it; neither passes
    // through bare(). The next two items follow the same pattern.
    openDoor(reports::doors().frmAthugasemd, QStringLiteral("Athugasemdir"), kTitle, row.landnr, row.shownLandnr);
}

void ParcelMenuItems::mnuFaurtekid_Click()
{
    const ParcelRow row = listRow();
    if (!selectionPasses(SelectionCheck::Exact, row))
        return;
    openDoor(land::doors().PrentaUrtekid, QStringLiteral("Úrteknar landeignir"), kTitle, row.landnr,
             row.shownLandnr);
}

void ParcelMenuItems::mnuuppruni_Click()
{
    const ParcelRow row = listRow();
    if (!selectionPasses(SelectionCheck::Exact, row))
        return;
    openDoor(land::doors().PrentaUppruna, QStringLiteral("Uppruni landeignar"), kTitle, row.landnr,
             row.shownLandnr);
}

void ParcelMenuItems::mnuskodaskonnud_Click()
{
    const ParcelRow row = listRow();
    // Blank rather than Exact, so a number of mere spaces does not reach the document list.
    if (!selectionPasses(SelectionCheck::Blank, row))
        return;
    openDoor(reports::doors().frmskjalalisti, QStringLiteral("Þinglýst skjöl"), kTitle, row.bare(),
             QStringLiteral("L"));
}

} // namespace korvall::main
