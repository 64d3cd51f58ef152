#pragma once
// The log record of a cancelled or finished action (733), as the hub's cancellation,
// the parcel window's merge, the subdivision and the delivery write it.
#include "payload.h"

#include <QString>
#include <cstdint>

namespace korvall {

// One log record of 733.
struct Atburdur
{
    QString landnr;   // the parcel the entry concerns
    int notandanr = 0;
    QString adgerd;   // the logged request code, negative when cancelled
    QString flokkur;  // three letters
    QString texti;    // free text: semicolons are made harmless
    QString malsnr;   // "" when the entry names no case
};
// The payload: nine fields, each followed by ";".
korvall::Payload atburdarGogn(const Atburdur &a);

// The records of each sender (the user is gNotandanr).
// The hub's cancellation: "-638", "XXX", the case in the text, no case field.
Atburdur haettVidAtburdur(const QString &landnr, int malsnr);
// The parcel window's merge: "638", "BSL", "Sameining lóða " and the merged parcels.
Atburdur sameiningarAtburdur(const QString &landnr, const QString &lodir, int malsnr);
// The subdivision window's back-out: "638", "BSL", its own text, on the origin parcel.
Atburdur uppskiptingarAtburdur(const QString &upprunaLandnr, const QString &texti, int malsnr);
// The delivery window: the request code (257 delivery, 642 to the district
// commissioner, 108 confirmation), the category of the state record and the
// trimmed comment.
Atburdur afhendingarAtburdur(const QString &landnr, int32_t kodi, const QString &flokkur,
                             const QString &athugasemd, int malsnr);

} // namespace korvall
