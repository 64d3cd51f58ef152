#pragma once
// What stands of a parcel the user holds in the working database. A take (107) whose
// pending actions went through leaves "Staðfesta" pending for the whole parcel and no
// "Staðfesta hjá Sýslum" (the parcel form and the subdivision leave their new parcels
// so too). Other roads leave a held parcel without a "Staðfesta" of its own: the
// parcels taken along with a hub's parcel, the targets of unit linking, a group member
// waiting at the district commissioner; so does a take of this program whose actions
// were refused after it. The server's pending actions cannot tell these apart, so a
// take left half is known only to the run that made it: this run's own takes are
// remembered, by user and land number.
#include <QString>

namespace korvall::worklists {

enum class TakeState {
    Whole,        // its take and its actions stood
    LeftHalf,     // this run's own take went through and its actions were refused after it
    NotConfirmed, // held without a "Staðfesta" of its own, by a road this run does not know
    Unknown,      // its pending actions could not be read (721 refused)
};

struct OwnTake
{
    TakeState state = TakeState::Unknown;
    // "Staðfesta hjá Sýslum" is pending for the parcel: a new take would remove it.
    bool atCommissioner = false;
};

// The state of landnr, a parcel the user holds (520 says so), from its pending
// actions (721; results 0 and 1 carry lines, 100 lists none) and this run's takes
// (a parcel found whole is no longer remembered as left half). Shows nothing.
OwnTake ownTakeState(const QString &landnr);

// A take of this run (the hub's, the picker's): landnr was taken, and its actions
// refused after it (leftHalf), or taken whole.
void noteOwnTake(const QString &landnr, bool leftHalf);

// Forgets this run's takes, as a new run starts (the tests' fresh start).
void forgetOwnTakes();

} // namespace korvall::worklists
