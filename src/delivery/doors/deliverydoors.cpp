/*
 * Connects the function slots that other subsystems call to the windows and functions of this one.
 * Callers need only the door's signature, not the window headers included here. Most doors just
 * forward their arguments; the category picker alone is set up, run and unloaded here.
 */
#include "deliverydoors.h"

#include "afhending.h"
#include "afhendingarsaga.h"
#include "frmafhendingar.h"
#include "frmflokkar.h"
#include "frmsamanburdur.h"
#include "frmsenda.h"
#include "frmsiaemnr.h"
#include "frmsiateg.h"
#include "frmtekklisti.h"
#include "frmtilkynning.h"
#include "frmvilla.h"
#include "mottokulisti.h"
#include "villuleit.h"

namespace korvall::delivery {

// Until this has run the doors are empty std::function objects. Running it again only assigns the
// same targets anew.
void registerDoors()
{
    // ---- error check ----
    doors().KeyraVilluleit = [](const QString &landnr, const QString &birtLandnr) { ::KeyraVilluleit(landnr, birtLandnr); };
    // The picker for choosing only: loaded for the one choice and unloaded after it.
    doors().frmFlokkar = [](const QString &landnr) -> QString {
        // The three fields are set on every call, before SaekjaFlokka and the modal run, so
        // nothing left in them by an earlier use counts.
        frmFlokkar *velja = frmFlokkar::instance();
        velja->gstLandnr = landnr;
        velja->allir = false;
        velja->Hamur = 1;
        if (!velja->SaekjaFlokka())
            return QString();
        velja->synaModal();
        // Taken once the modal run has ended but before the window is unloaded; the copy in texti
        // outlives the window.
        const QString texti = velja->valinnTexti();
        frmFlokkar::unloadWindow();
        return texti;
    };
    // Same call as TekklistiSvar below, with the answer dropped.
    doors().FrmTekklisti = [](const QString &landnr, int kind) { FrmTekklisti::synaTekklista(landnr, kind); };
    doors().TekklistiSvar = [](const QString &landnr, int kind) { return FrmTekklisti::synaTekklista(landnr, kind); };
    // ---- delivery ----
    doors().UndirbuaAfhendingu = [](const QString &landnr, const QString &heiti, const QString &sveit, int hamur,
                                    const QString &birtLandnr) { ::UndirbuaAfhendingu(landnr, heiti, sveit, hamur, birtLandnr); };
    doors().AfhendaEdaSenda = [](const QString &svfn, const QString &byggd, const QString &landnr,
                                 const QString &heiti, int index, const QString &birtLandnr,
                                 const QString &fyrriVidtakandi) {
        ::AfhendaEdaSenda(svfn, byggd, landnr, heiti, index, birtLandnr, fyrriVidtakandi);
    };
    // ---- notifications ----
    // The list is loaded (and fetched) once; "&Tilkynningar" again only shows it.
    doors().frmTilkynning = [] { frmTilkynning::instance()->synaGlugga(); };
    // Both filters run modally, so these doors return only once the window is closed.
    doors().frmSiaTeg = [] { frmSiaTeg::instance()->synaModal(); };
    doors().frmSiaEmnr = [] { frmSiaEmnr::instance()->synaModal(); };
    // ---- send on ----
    doors().frmSenda = [](const QString &landnr, const QString &heiti, const QString &birtLandnr,
                          const QString &fyrriVidtakandi) { frmSenda::opna(landnr, heiti, birtLandnr, fyrriVidtakandi); };
    // A failed request shows nothing, and the caller is not told, as the door returns no value.
    doors().SaekjaAfhendingarsogu = [](const QString &landnr, const QString &heiti) {
        ::SaekjaAfhendingarsogu(landnr, heiti);
    };
    // ---- deliveries list ----
    doors().frmAfhendingar = [] { frmAfhendingar::instance()->synaGlugga(); };
    // ---- comparison, history, receipt list ----
    doors().BeraSamanEignir = [](const QString &landnr) { ::BeraSamanEignir(landnr); };
    doors().PrentaMottokulista = [](QWidget *afhending, int adgerd) { ::PrentaMottokulista(afhending, adgerd); };
    // Hands the window out as an ErrorListWindow without showing it; showing is left to whoever
    // fills it.
    doors().VilluGluggi = []() -> ErrorListWindow * { return frmVilla::instance(); };
}

} // namespace korvall::delivery
