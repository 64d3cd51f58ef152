/*
 * Requests a parcel's history, splits the reply into deliveries and confirmations by the first
 * field of each line, and shows both lists in a shared window.
 */
#include "afhendingarsaga.h"

#include "faerslur.h"
#include "frame.h"
#include "frmafhlst.h"
#include "textutils.h"

namespace korvall::delivery {

std::optional<Afhendingarsaga> lesaAfhendingarsogu(const QString &landnr)
{
    if (SendaBeidni(SAEKJA_AFHENDINGARSOGU, Payload().key(landnr), gListaflagg) != 0)
        return std::nullopt;
    Afhendingarsaga saga;
    QString lina;
    while (LesaLinu(lina, 512) == 0) {
        // Only an exact "A" counts as a delivery; an empty kind lands among the confirmations.
        if (FaSvid(lina, 1) == QLatin1String("A"))
            saga.afhendingar << FaSvid(lina, 2);
        else
            saga.stadfestingar << FaSvid(lina, 2);
    }
    return saga;
}

} // namespace korvall::delivery

void SaekjaAfhendingarsogu(const QString &landnr, const QString &heiti)
{
    const std::optional<korvall::delivery::Afhendingarsaga> saga = korvall::delivery::lesaAfhendingarsogu(landnr);
    // An empty history is still a value, so it opens the window with two empty lists.
    if (!saga)
        return;
    frmAfhlst *w = frmAfhlst::instance();
    w->fylla(saga->afhendingar, saga->stadfestingar);
    w->setjaFyrirsogn(landnr + QLatin1Char('-') + heiti);
    w->synaGlugga();
}
