/*
 * Connects each door of the shared set to the routine that opens its window, so callers need only
 * the doors header; until registerDoors has run, the doors are empty std::functions.
 */
#include "propertiesdoors.h"

#include "frmbrfnum.h"
#include "fasteignagluggar.h"
#include "frmfasteignir.h"
#include "frmtengjafasteign.h"

namespace korvall::properties {

// The lambdas capture nothing, so running this again just assigns equal targets.
void registerDoors()
{
    doors().frmBrFnum = [](const QString &landnr, const QString &fastanumer) { OpnaBrFnum(landnr, fastanumer); };
    doors().frmFasteignir = [](const QString &landnr, const QString &birtLandnr, const QString &cmhl,
                               const QString &sveitarfelag) { frmFasteignir::Opna(landnr, birtLandnr, cmhl, sveitarfelag); };
    doors().OpnaFasteignaspjald = [](QWidget *eigandi, const QString &fasteignnr) {
        // Resolves to the free function, not the door of the same name, which is reachable only
        // through doors().
        OpnaFasteignaspjald(eigandi, fasteignnr);
    };
    doors().frmAllarFasteignir = [](QWidget *eigandi, const QString &landnr, const QString &birtLandnr) {
        SynaAllarFasteignir(eigandi, landnr, birtLandnr);
    };
    doors().frmTengjaFasteign = [](QWidget *eigandi, const QString &landnr, const QString &birtLandnr,
                                   const QString &matseining, const QString &heinum) {
        // The only door with a result: the bool goes back to the caller.
        return frmTengjaFasteign::Opna(eigandi, landnr, birtLandnr, matseining, heinum);
    };
}

} // namespace korvall::properties
