#pragma once
// Parcels linked on the server to a parcel: listed with their holders before the
// parcel is taken into the working database or released from it (740), and tied into
// the current case after the take (741).
#include "clslisti.h"

#include <QString>
#include <cstdint>

constexpr int32_t LISTA_TENGD_LOND = 740;
constexpr int32_t TENGJA_I_HOP = 741;

// One row of 740.
struct TengdLandeign
{
    QString landnr;        // 1: "0" = no parcel
    bool iVinnugrunni;     // 2: "1" = in a working database
    int hafandi;           // 3: the user whose working database holds it
    QString hafandiNafn;   // 4
    int tokInn;            // 5: the user who took it there
    QString tokInnNafn;    // 6

    static TengdLandeign lesa(const QString &line);
};

// Lists the parcels linked to the parcel (740 with the land number; "1" is added when
// releasing) with who holds them, and adds those not yet held to the collection.
// Another user's hold (or, when releasing, a parcel of the user's own working database
// that another user took there) blocks: after an OK box the collection is released
// and the result is true. Otherwise OK/Cancel: Cancel releases the collection (true);
// OK gives true when a parcel was added. False without a message when nothing is
// linked (or the collection holds nothing), or the request failed.
// Callers stop on true with the collection empty or released.
bool AthugaTengdarLandeignir(const QString &landnr, ListaSafn &tengdar, int sleppa);

// Ties the linked parcel into the current case of the parcel landnr (741 with gMalsnr
// when it is that parcel's, else 0): true when it returned 0, else false after the
// critical box that says why.
bool TengjaVidMal(const QString &landnr, const QString &tengtLandnr, const QString &notandanr);
// The same under the case malsnr, which a window took as it opened.
bool tieLinkedParcelToCase(const QString &landnr, const QString &tengtLandnr, const QString &notandanr, int malsnr);
