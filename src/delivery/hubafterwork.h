#pragma once
// The hub at the end of a work that took one parcel's working data away (a delivery, a
// send-on, a rejection): only a hub that showed that parcel showed its working data,
// so only such a hub is reloaded; a hub moved meanwhile to another parcel is that
// parcel's, and one taken into the working database keeps the link there with it.
#include <QString>

#include <functional>

namespace korvall::worklists {
class HubWindow;
}

namespace korvall::delivery {

// Whether the loaded hub is on another parcel than landnr, taken into the working
// database: its working data keep the link there, and the work's end leaves it so.
bool annarHubTekinn(const QString &landnr);

// Reloads the hub for landnr in its register view when the hub shows that parcel, or
// opens it when none is open (caption names the work should the hub not be built); a
// hub on another parcel is left as it is. ownHub runs on a hub that shows the parcel,
// before its reload. True when the hub was reloaded (or opened) for the parcel.
bool birtaEiginHub(const QString &landnr, const QString &caption,
                   const std::function<void(korvall::worklists::HubWindow &)> &ownHub = {});

} // namespace korvall::delivery
