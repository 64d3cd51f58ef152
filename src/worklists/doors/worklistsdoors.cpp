#include "worklistsdoors.h"

#include "frmhopur.h"
#include "frmleit.h"
#include "frmsia.h"
#include "frmsialod.h"
#include "frmsiasvfn.h"
#include "frmvland.h"
#include "linkedparcels.h"
#include "pendingactions.h"

namespace korvall::worklists {

void registerDoors()
{
    // The hub comes with its own window.
    doors().frmLeit = [] { frmLeit::Birta(); };
    doors().AthugaTengdarLandeignir = [](const QString &payload, ListaSafn &linked, int releasing) {
        return ::AthugaTengdarLandeignir(payload, linked, releasing);
    };
    doors().TengjaVidMal = [](const QString &landnr, const QString &linked, const QString &user) {
        return ::TengjaVidMal(landnr, linked, user);
    };
    doors().SkraAdgerd = [](const QString &key, const QString &action) { return ::SkraAdgerd(key, action); };
    doors().FjarlaegjaAdgerd = [](const QString &key, const QString &action) {
        return ::FjarlaegjaAdgerd(key, action);
    };
    doors().frmHopur = [](int mode) { frmHopur::instance()->setHamur(mode); };
    doors().BirtaHopvinnslu = [](const QString &payload, bool fill, int release) {
        return ::BirtaHopvinnslu(payload, fill, release);
    };
    doors().BirtaFlutningaIHop = [](const QString &payload) { return ::BirtaFlutningaIHop(payload); };
    // The land-parcel list's filters and reload, for the main window's parcel menu.
    doors().frmSia = [] { frmSia::instance()->synaModal(); };
    doors().frmSiaSvfn = [] { frmSiaSvfn::instance()->synaModal(); };
    doors().frmSiaLod = [] { frmSiaLod::instance()->synaModal(); };
    doors().UppfaeraLandeignalista = [](const QString &landnr) { ::UppfaeraLandeignalista(landnr); };
}

} // namespace korvall::worklists
