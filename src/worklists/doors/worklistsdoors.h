#pragma once
// The doors of the search, work-list, valuation-part hub and processing-group
// subsystem: what the other subsystems open and call of it. Entered through openDoor
// and askDoor (notyetavailable.h); filled by registerDoors at start.
// The collection the group routines hand parcels back in; header-only, so callers of
// any subsystem can make one.
#include "clslisti.h"
#include "leit2window.h"
#include "hubwindow.h"
#include "groupwindow.h"
#include "municipalityfilter.h"
#include "parceltypefilter.h"
#include "payload.h"
#include "veljalisti.h"
#include "windowhelpers.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace korvall::valuation {
struct NyMatseining;
}

namespace korvall::worklists {

struct WorklistsDoors
{
    // frmLeit: the search window (modeless), loaded when it is not. The main window's
    // search button and start-up show it.
    std::function<void()> frmLeit;

    // BirtaMatshluta(land number, mode, not offered): the valuation-part hub frmVMhl of
    // a parcel; mode 0 the register view; notOffered: taking the parcel into the
    // working database is not offered. It reads gLandnr, gBirtLandnr, gLandeignHeiti,
    // gSvfnByggd, gLodarnr and gFjoldiMhl as the caller leaves them.
    std::function<void(const QString &landnr, int mode, bool notOffered)> BirtaMatshluta;

    // The processing-group routines. Without them a parcel is taken alone (no linked
    // parcels) and no action is recorded: ask them through askDoor with false.
    // AthugaTengdarLandeignir(land number, linked parcels, releasing): lists the
    // parcels linked to the parcel with their holders and adds them to the caller's
    // collection (clsListi items, Gildi the land number, key "K" + land number). True
    // with the collection empty or released means stop (cancelled, or another user
    // holds one); true with parcels: take or release them too; false: none linked.
    std::function<bool(const QString &landnr, ListaSafn &linked, int releasing)> AthugaTengdarLandeignir;
    // TengjaVidMal(land number, linked land number, user number as text): ties the
    // linked parcel into the current case (gMalsnr).
    std::function<bool(const QString &landnr, const QString &linked, const QString &user)> TengjaVidMal;
    // SkraAdgerd / FjarlaegjaAdgerd(key: the land number and the part number or "*",
    // each a field; action): records or removes a pending action of the parcel.
    std::function<bool(const korvall::Payload &key, const QString &action)> SkraAdgerd;
    std::function<bool(const korvall::Payload &key, const QString &action)> FjarlaegjaAdgerd;
    // BaetaIHop(parcel, new land number, user number as text, role, group number): adds
    // the parcel to the processing group (784; group number 0 starts a new one) and
    // gives the group number, 0 after the message that says why it failed.
    std::function<int32_t(const QString &landnr, const QString &nyttLandnr, const QString &notandanr,
                          const QString &hlutverk, int32_t hopnr)>
        BaetaIHop;

    // The processing-group window frmHopur, one window kept between uses. frmHopur(mode)
    // sets its Hamur, as the opener does before it calls a filler: 0 the hub before a
    // release, 1 the move window, 2 the link window (both registered in gOpidForm, see
    // frmhopur.h for what the window reaches there), 3 the hub before dropping a parcel
    // from its group.
    std::function<void(int mode)> frmHopur;
    // BirtaHopvinnslu(land number, kind of log 1 or 0, fill, release): without fill,
    // true when the parcel is in a group; with fill, shows the group log modally and
    // returns true while group work is still open (false when the parcel is in no
    // group, with release when no move or link is logged, or when the window opened for
    // a release was left with nothing to undo).
    std::function<bool(const QString &landnr, int kind, bool fill, int release)> BirtaHopvinnslu;
    // BirtaFlutningaIHop(land number): the moves of the parcel, before the hub drops it
    // from its group; false when it may be dropped.
    std::function<bool(const QString &landnr)> BirtaFlutningaIHop;

    // The land-parcel list's filter dialogs, shown modally: categories, municipalities,
    // parcel types. They re-apply their filter to the list themselves.
    std::function<void()> frmSia;
    std::function<void()> frmSiaSvfn;
    std::function<void()> frmSiaLod;
    // UppfaeraLandeignalista(land number): reloads the land-parcel list in its mode and
    // selects the parcel again.
    std::function<void(const QString &landnr)> UppfaeraLandeignalista;

    // What the parcel form asks of the list and the group log. ListaHamur(mode): the
    // land-parcel list's mode, when the list is loaded (1 working data after a
    // confirmed parcel). FjarlaegjaLandeignUrLista(displayed land number): removes the
    // list's active row when it shows that land number (a parcel just deleted) and
    // counts the list's rows one fewer. ErNyLandeignIHopnum(land number):
    // whether the parcel's group holds another new parcel.
    std::function<void(int32_t mode)> ListaHamur;
    std::function<void(const QString &birtLandnr)> FjarlaegjaLandeignUrLista;
    std::function<bool(const QString &landnr)> ErNyLandeignIHopnum;
    // The picker search window, for the windows that have the user pick a parcel.
    // frmLeit2(owner): a new one over the owner window, for the caller to show and drop.
    std::function<std::unique_ptr<Leit2Window>(QWidget *owner)> frmLeit2;

    // What the hub puts into a new valuation unit, for the other windows that open one.
    // nyMatseining(usage code, usage text, part number, name number, displayed land
    // number, land number): those, the name of the name number, the municipality named
    // by the land number and the acting user (valuationdoors.h has the record).
    std::function<korvall::valuation::NyMatseining(const QString &notkun, const QString &notkunartexti,
                                                   const QString &mhlnr, const QString &heinum,
                                                   const QString &birtLandnr, const QString &landnr)>
        nyMatseining;

    // frmVMhl: the loaded valuation-part hub (hubwindow.h), nullptr when it is not
    // loaded; never loads it. Reached through loadedHub().
    std::function<HubWindow *()> frmVMhl;
    // EndurhladaMatshluta(land number): reloads the loaded hub in its own mode when it
    // shows that parcel; true when it did. Reached through reloadHubOf().
    std::function<bool(const QString &landnr)> EndurhladaMatshluta;

    // The picker, the group window, the parcel list's filters and search, for other subsystems.
    // frmVelja(owner, list): the pick-one list shown modally over the owner with the
    // caller's caption, columns and rows; the row chosen, none when the user left
    // without one (veljalisti.h).
    std::function<std::optional<VeljaVal>(QWidget *owner, const VeljaListi &listi)> frmVelja;
    // HopurGluggi: the processing-group window frmHopur (made when first asked for), for
    // its opener to set its mode before a filler shows it (groupwindow.h).
    std::function<GroupWindow *()> HopurGluggi;
    // SiaLodGluggi / SiaSvfnGluggi: the parcel-type dialog frmSiaLod and the
    // municipality dialog frmSiaSvfn, each loaded when it is not, as the notification
    // list reads them (parceltypefilter.h, municipalityfilter.h).
    std::function<ParcelTypeFilter *()> SiaLodGluggi;
    std::function<MunicipalityFilter *()> SiaSvfnGluggi;
    // NyLeit: a new search begins elsewhere than in the search window: the land-parcel
    // list's and the street-name list's row counts go to 0 (on the lists that are
    // loaded), and gMaBreyta to 0.
    std::function<void()> NyLeit;
    // LeitaILandeignalista(text, request): the land-parcel list frmVLand, closed when it
    // is open, opened anew on a register search (645 by location key, 646 by number).
    std::function<void(const QString &text, int16_t code)> LeitaILandeignalista;
};

// The one set of the program (one static, however many libraries include this).
inline WorklistsDoors &doors()
{
    static WorklistsDoors d;
    return d;
}

// The loaded hub, or nullptr when it is not loaded (or its door is empty): the one way
// the other subsystems reach the hub's grid, header and buttons.
inline HubWindow *loadedHub()
{
    const auto &door = doors().frmVMhl;
    return door ? door() : nullptr;
}

// A window that worked on a parcel's parts is done (a part window closed, say): the
// hub is reloaded, in its own mode, only when it still shows that parcel; a hub moved
// meanwhile to another parcel, or none, is left as it is. True when it was reloaded.
inline bool reloadHubOf(const QString &landnr)
{
    const auto &door = doors().EndurhladaMatshluta;
    return door && door(landnr);
}

// The parcel's working data have left the working database with the work (sent on,
// delivered, confirmed): every window that showed them closes but self, the window
// doing the work, and the loaded hub, which shows the register next.
// (Inline: the windows that call it meet the worklists at their doors only.)
inline void closeWorkingDataWindowsButHub(const QWidget *self)
{
    HubWindow *hub = loadedHub();
    korvall::closeWorkingDataWindows({self, hub ? hub->widget() : nullptr});
}

// Before work that takes the parcel's working data out of the working database (a
// delivery, a confirmation, a rejection, a send-on): the windows that show them close
// as the user closes them, the last opened first, so that the field in hand is stored
// and a change is asked about before anything of the work goes out. False, and the
// rest left open, as soon as one stays open: the work does not go then. Self and the
// loaded hub stay.
inline bool closeWorkingDataWindowsBeforeWork(const QWidget *self)
{
    HubWindow *hub = loadedHub();
    return korvall::closeWorkingDataWindowsAsked({self, hub ? hub->widget() : nullptr});
}

// Fills the doors whose windows and routines this subsystem has built; called once at
// start (src/app).
void registerDoors();

} // namespace korvall::worklists
