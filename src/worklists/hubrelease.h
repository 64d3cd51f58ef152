#pragma once
// Releasing a parcel from the working database, without the window: the release
// key, the close of a state record (732), the release itself (580) and its refusal texts, the check before a
// new parcel leaves its group (874), and the whole cancellation the hub's
// "&Hætta við skráningu" runs.
#include "atburdur.h"
#include "payload.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace korvall::worklists {

constexpr int32_t LOKA_STODUFAERSLU = 732;
constexpr int32_t SKRA_ATBURD = 733;
constexpr int32_t SLEPPA_LANDEIGN = 580;
constexpr int32_t MA_TAKA_UR_HOPI = 874;

// The key of 712, 654 and 580 for a parcel: land number, user number and "1", each
// followed by ";".
korvall::Payload lausnarlykill(const QString &landnr, int notandanr);

// The payload of 732: land number, user number, category and state letter; the
// delivery window adds "RAU" as a fifth field.
korvall::Payload lokaStoduGogn(const QString &landnr, int notandanr, const QString &flokkur,
                               const QString &stafur, bool rau = false);

// Releases the parcel of the key (580). Nothing on success; else the refusal's text
// for the message (the holder is looked up for result 88).
std::optional<QString> SleppaLandeign(const korvall::Payload &lykill, const QString &landnr);

// Whether the new parcel may leave its group (874): true with the group's origin
// land number; false after the message that says why.
bool MaTakaUrHopi(const QString &landnr, QString &upprunaLandnr);

// What the hub window does at the turns of a cancellation; an unset hook is skipped.
struct LausnarKrokar
{
    // Every parcel was released and the release committed: the window offers
    // "&Vinnugrunnur" again, hides its working-mode buttons and reloads itself in
    // register view. The link is still on the working database; it goes back to the
    // register after the case is dropped, unless another window keeps it there.
    std::function<void()> skraningHaett;
    // The parcels to release are known, nothing is written yet: another parcel's
    // windows that work on the working database are asked to close, as the user closes
    // them. False (after a box that names the window kept open): the release does not
    // start.
    std::function<bool(const QStringList &parcels)> adrirGluggar;
    // The window that shows the hourglass while a parcel is released; none: the
    // program's pointer.
    QWidget *gluggi = nullptr;
};

// Cancels the user's work on the hub's parcel: landnr its land number (the tag of
// txtPLandnr), birtLandnr the displayed number, svfnByggd the municipality and
// settlement (the first six characters of the unformatted location key), malsnr the
// hub's work's case (0 none), which the release logs under and ends: 0 once ended,
// and no longer current if it was. Releases
// the parcel, its linked parcels and the other members of its group in one server
// transaction, or none of them; a new parcel may first leave its group. True when
// the release was committed. When the user does not go on, or a write it stands on is
// refused (the begin, a release, the commit), the server stays on the working database
// and the window in working mode. The log record, the close of a linked parcel's open
// state, the address register's records and the case's close report nothing to the
// release: a refusal of one is told with its parcel, the release goes on, and its last
// word on the status line says which did not stand.
bool HaettaVidSkraningu(const QString &landnr, const QString &birtLandnr, const QString &svfnByggd, int &malsnr,
                        const LausnarKrokar &krokar = {});

} // namespace korvall::worklists
