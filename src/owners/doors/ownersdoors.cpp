/*
 * Fills the subsystem's table of doors, so that callers reach its windows and routines through
 * doors(). A door is empty until registerDoors() has run.
 */
#include "ownersdoors.h"

#include "frmadferd.h"
#include "frmafgresk.h"
#include "frmeignaskipting.h"
#include "frmtengi.h"
#include "uppgjorsthjonusta.h"

namespace korvall::owners {

void registerDoors()
{
    doors().VeljaAdferd = &VeljaAdferd;
    doors().frmEignaskipting = &frmEignaskipting::Opna;
    doors().SaekjaESK = &SaekjaESK;
    doors().HefjaUppgjor = &HefjaUppgjor;
    doors().SkodaUppgjor = &SkodaUppgjor;
    // A member function needs its window, so the lambda fetches the instance at each call.
    doors().SaekjaTengifaerslur = [](const QString &heiti, const QString &landnr, const QString &birtLandnr) {
        frmTengi::instance()->SaekjaTengifaerslur(heiti, landnr, birtLandnr);
    };
    // ---- link-record window ----
    doors().SaekjaFasteignayfirlit = [](const QString &landnr) {
        // Refreshes only a window that exists; a null pointer means there is nothing to refill.
        if (frmTengi *w = frmTengi::existing())
            w->SaekjaFasteignayfirlit(landnr);
    };
}

} // namespace korvall::owners
