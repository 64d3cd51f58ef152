#pragma once
// The processing-group checks that read a parcel's group log (720) without showing
// the group window: membership before a parcel is taken, delivered, confirmed or
// deleted; the check before changes are abandoned; new parcels in the group; and the
// adding of a new parcel to a group (784). Each sends 720 with the parcel's land
// number and the kind of log (hopskraPayload). A parcel is in a group only when 720
// returns 69.
#include "clslisti.h"
#include "payload.h"

#include <QString>
#include <cstdint>

constexpr int32_t BAETA_I_HOP = 784;

// The membership check. takaInn comes in non-zero when the caller is about to take
// the group into the working database, zero when it is about to deliver it.
// Not confirming (the question before a take or a delivery): lists the other members
// and asks OK/Cancel; true on Cancel; takaInn goes back 0; the members are handed
// back only for a take.
// Confirming: lists the members with their confirmation state (OK box, only when
// another member was listed); true for any group; takaInn := -1 when every other
// member is confirmed, else 0, and then the members are released unless takaInn came
// in non-zero.
// Members already held on entry are neither listed nor counted. False when the parcel
// is in no group (result 0 leaves the members as they are; any other result than 69
// releases them for a delivery caller).
// umfang: the kind of log asked for (1 as a rule; the delivery's land-information step
// sends 3).
bool AthugaHop(const QString &landnr, int umfang, bool stadfesta, int &takaInn, ListaSafn &medlimir);

// The check before changes are abandoned: the other members are added to the
// collection. True when the caller must stop: the user cancelled the question (asked
// only with spyrja and when a member is a new parcel), a new parcel without spyrja,
// or other members and none of them new (no message). False when the parcel is in no
// group, has no other members, or the user pressed OK. Unless a new parcel was found,
// a collection that came in with items is put back as it came.
bool AthugaHopHaettVid(const QString &landnr, ListaSafn &medlimir, bool spyrja);

// True when the log holds a new-parcel row that names another parcel than this one.
bool ErNyLandeignIHopnum(const QString &landnr);

// The record of 784: origin, new parcel, user, role, group number and the current
// case number gMalsnr.
korvall::Payload baetaIHopBeidni(const QString &upprunaLandnr, const QString &nyttLandnr, const QString &notandanr,
                                 const QString &hlutverk, int32_t hopnr);

// Adds the new parcel to the group of the origin (784 with the current case number
// gMalsnr); group number 0 makes a new group. Returns the group number, 0 after the
// critical box that says why it failed.
int32_t BaetaIHop(const QString &upprunaLandnr, const QString &nyttLandnr, const QString &notandanr,
                  const QString &hlutverk, int32_t hopnr);
