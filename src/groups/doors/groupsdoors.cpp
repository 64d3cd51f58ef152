/*
 * Fills the subsystem's set of doors with its windows and routines, so that callers reach them
 * through std::function members without including the window headers.
 */
#include "groupsdoors.h"

#include "frmeydastofnhl.h"
#include "frmfluttmats.h"
#include "frmsamruni.h"
#include "frmstofnalodir2.h"

namespace korvall::groups {

void registerDoors()
{
    // ---- subdivision ----
    doors().OpnaStofnaLodir = FrmStofnaLodir2::opna;
    // ---- summary and deletion ----
    doors().UndirbuaEydingu = UndirbuaEydingu;
    // ---- moves ----
    doors().OpnaFlutningsglugga = [](const QString &landnr) { frmfluttmats::Opna(landnr); };
    // ---- merger ----
    doors().SaekjaSamruna = [](const QString &landnr) { return frmSamruni::instance()->SaekjaSamruna(landnr); };
    // Uses the same shared window as SaekjaSamruna, so a list loaded there is still in place when
    // the window opens.
    doors().OpnaSamruna = [](const QString &kalladi, const QString &svfn, const QStringList &fyrstaRod) {
        frmSamruni::instance()->Opna(kalladi, svfn, fyrstaRod);
    };
    doors().SamrunaListi = [] {
        // loaded() may give null; the answer is then an empty list.
        const frmSamruni *w = frmSamruni::loaded();
        return w ? w->listi() : QList<QStringList>();
    };
    doors().gStaerdLodar = [] {
        const frmSamruni *w = frmSamruni::loaded();
        return w ? w->gStaerdLodar : QString();
    };
}

} // namespace korvall::groups
