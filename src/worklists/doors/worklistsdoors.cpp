/*
 * Binds the entry points other subsystems call to this subsystem's windows and routines, so that
 * callers need the doors header and not the window classes. registerDoors stores a callable in
 * each member of the one static set behind doors(), and a call passes through it to a routine or a
 * window. A member is empty until registerDoors has run, so it must run before the first call;
 * loadedHub and reloadHubOf alone tolerate an empty one. The lambdas capture nothing: each finds
 * its window when called, so no window pointer is kept here to go stale.
 */
#include "worklistsdoors.h"

#include "frmhopur.h"
#include "frmleit.h"
#include "frmleit2.h"
#include "frmsia.h"
#include "frmsialod.h"
#include "frmsiasvfn.h"
#include "frmvmhl.h"
#include "frmvelja.h"
#include "frmvland.h"
#include "groupcheck.h"
#include "hubopen.h"
#include "linkedparcels.h"
#include "listcolumns.h"
#include "landlisti.h"
#include "newsearch.h"
#include "pendingactions.h"
#include "registersearch.h"
#include "spreadgrid.h"
#include "valuationdoors.h"


namespace korvall::worklists {

void registerDoors()
{
    doors().frmLeit = [] { frmLeit::Birta(); };
    doors().BirtaMatshluta = [](const QString &landnr, int mode, bool notOffered) {
        ::BirtaMatshluta(landnr, mode, notOffered);
    };
    doors().AthugaTengdarLandeignir = [](const QString &landnr, ListaSafn &linked, int releasing) {
        return ::AthugaTengdarLandeignir(landnr, linked, releasing);
    };
    doors().TengjaVidMal = [](const QString &landnr, const QString &linked, const QString &user) {
        return ::TengjaVidMal(landnr, linked, user);
    };
    doors().SkraAdgerd = [](const korvall::Payload &key, const QString &action) { return ::SkraAdgerd(key, action); };
    doors().FjarlaegjaAdgerd = [](const korvall::Payload &key, const QString &action) {
        return ::FjarlaegjaAdgerd(key, action);
    };
    doors().BaetaIHop = [](const QString &landnr, const QString &nyttLandnr, const QString &notandanr,
                           const QString &hlutverk, int32_t hopnr) {
        return ::BaetaIHop(landnr, nyttLandnr, notandanr, hlutverk, hopnr);
    };
    // Makes the window if there is none, but does not show it. The mode must be set before a
    // filler runs, because an undo refills the list by it: 3 through BirtaFlutningaIHop, the
    // others through BirtaHopvinnslu.
    doors().frmHopur = [](int mode) { frmHopur::instance()->setHamur(mode); };
    doors().BirtaHopvinnslu = [](const QString &landnr, int kind, bool fill, int release) {
        return ::BirtaHopvinnslu(landnr, kind, fill, release);
    };
    doors().BirtaFlutningaIHop = [](const QString &landnr) { return ::BirtaFlutningaIHop(landnr); };
    // The land-parcel list's filters and reload, for the main window's parcel menu.
    doors().frmSia = [] { frmSia::instance()->synaModal(); };
    doors().frmSiaSvfn = [] { frmSiaSvfn::instance()->synaModal(); };
    doors().frmSiaLod = [] { frmSiaLod::instance()->synaModal(); };
    doors().UppfaeraLandeignalista = [](const QString &landnr) { ::UppfaeraLandeignalista(landnr); };
    // The parcel form's side of the list and the group log.
    doors().ListaHamur = [](int32_t mode) {
        if (frmVLand *list = frmVLand::loaded())
            list->ListaHamur = mode;
    };
    doors().FjarlaegjaLandeignUrLista = [](const QString &birtLandnr) {
        frmVLand *list = frmVLand::loaded();
        if (!list)
            return;
        korvall::SpreadGrid *grid = list->sprLand();
        const int row = grid->activeRow();
        // No active row, or the user has moved to another row: nothing is deleted, and the count
        // below must then stay as it is.
        if (row < 1 || grid->value(LandCol::ShownLandnr, row) != birtLandnr)
            return;
        grid->deleteRows(row, 1);
        --list->SidaTeljari;
    };
    doors().ErNyLandeignIHopnum = [](const QString &landnr) { return ::ErNyLandeignIHopnum(landnr); };
    doors().frmLeit2 = [](QWidget *owner) -> std::unique_ptr<Leit2Window> {
        return std::make_unique<::frmLeit2>(owner);
    };
    // The record is only declared in worklistsdoors.h; returning it by value needs the definition
    // from valuationdoors.h.
    doors().nyMatseining = [](const QString &notkun, const QString &notkunartexti, const QString &mhlnr,
                              const QString &heinum, const QString &birtLandnr, const QString &landnr) {
        return nyMatseining(notkun, notkunartexti, mhlnr, heinum, birtLandnr, landnr);
    };
    // The loaded hub, never loading it.
    doors().frmVMhl = []() -> HubWindow * { return ::frmVMhl::loaded(); };
    doors().EndurhladaMatshluta = [](const QString &landnr) { return ::frmVMhl::endurhlada(landnr); };
    // The picker, the group window, and the list's filters and search.
    doors().frmVelja = &frmVelja::Velja;
    // frmHopur::unloadWindow deletes this window and the next instance() makes a new one, so
    // callers should ask again instead of storing the pointer.
    doors().HopurGluggi = []() -> GroupWindow * { return frmHopur::instance(); };
    doors().SiaLodGluggi = []() -> ParcelTypeFilter * { return frmSiaLod::instance(); };
    doors().SiaSvfnGluggi = []() -> MunicipalityFilter * { return frmSiaSvfn::instance(); };
    doors().NyLeit = [] {
        nyjarLeitarTeljarar();
        setjaMaBreyta(0, MaBreytaShown::Global);
    };
    doors().LeitaILandeignalista = [](const QString &text, int16_t code) {
        // The old list goes first; unloading after the search would close the list just opened.
        frmVLand::unloadWindow();
        leitaILandeignalista(text, code);
    };
}

} // namespace korvall::worklists
