#pragma once
// What stands of a parcel the user holds in the working database, as the server keeps
// it. A take (107) whose pending actions went through leaves "Staðfesta" pending for
// the whole parcel and no "Staðfesta hjá Sýslum" (the parcel form and the subdivision
// leave their new parcels so too); a take whose actions were refused after it does
// not. The server is asked each time: a take left half made is known as such in a
// later run as well as in the one that made it.
#include <QString>

namespace korvall::worklists {

enum class TakeState {
    Whole,          // its take and its actions stood
    WithoutActions, // taken, but its actions were not recorded: the next pick takes it again
    Unknown,        // its pending actions could not be read (721 refused)
};

// The state of landnr, a parcel the user holds (520 says so), from its pending
// actions (721). Shows nothing.
TakeState ownTakeState(const QString &landnr);

} // namespace korvall::worklists
