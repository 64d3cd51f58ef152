/*
 * Points the shared table of callbacks, through which other subsystems reach this one, at its
 * windows and reports.
 */
#include "landdoors.h"

#include "frmheiti2.h"
#include "frmhnit.h"
#include "frmland.h"
#include "frmstofn2.h"
#include "hnit.h"
#include "lineage.h"

namespace korvall::land {

// Until this has run each door is an empty std::function, which throws std::bad_function_call if
// called directly.
void registerDoors()
{
    doors().SkodaLandeign = SkodaLandeign;
    doors().frmStofn2 = [] { frmStofn2::opnaNyjaLandeign(); };
    doors().SaekjaStofnhluta = [](const QString &landnr, const QString &heiti) {
        return frmStofn2::SaekjaStofnhluta(landnr, heiti);
    };
    doors().PrentaUppruna = PrentaUppruna;
    doors().PrentaUrtekid = PrentaUrtekid;
    doors().frmHeiti2 = frmHeiti2::opna;
    doors().frmHnit = frmHnit::opna;
    doors().FyrstaHnit = FyrstaHnit;
    // The stated return type converts the window's pointer to the interface that callers see.
    doors().Stofn2Gluggi = []() -> ParcelFormWindow * { return frmStofn2::instance(); };
    doors().Stofn2Opinn = []() -> ParcelFormWindow * { return frmStofn2::loaded(); };
    doors().LandOpinn = []() -> ParcelViewWindow * { return frmLand::loaded(); };
}

} // namespace korvall::land
