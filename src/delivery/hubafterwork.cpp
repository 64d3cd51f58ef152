#include "hubafterwork.h"

#include "faerslur.h"
#include "notyetavailable.h"
#include "worklistsdoors.h"

namespace korvall::delivery {

bool annarHubTekinn(const QString &landnr)
{
    const korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub();
    return hub && hub->landnr() != landnr && hub->vinnuhamur();
}

bool birtaEiginHub(const QString &landnr, const QString &caption,
                   const std::function<void(korvall::worklists::HubWindow &)> &ownHub)
{
    korvall::worklists::HubWindow *hub = korvall::worklists::loadedHub();
    if (hub && hub->landnr() != landnr)
        return false;
    // The parcel's work is done: its case ends with it, and another parcel's road never
    // finds it current.
    if (hub)
        hub->malLokid();
    if (hub && ownHub)
        ownHub(*hub);
    // The count is the hub's own: it goes only with a reload of the hub.
    gFjoldiMhl = 0;
    korvall::openDoor(korvall::worklists::doors().BirtaMatshluta, QStringLiteral("Matshlutar"), caption, landnr, 0,
                      false);
    return true;
}

} // namespace korvall::delivery
