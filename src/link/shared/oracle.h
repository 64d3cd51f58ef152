#pragma once
// The address register's requests: addresses, location keys, districts, the
// coordinate points of addresses and the cases under which they change. Each
// operation sends one request and says what came of it; the shared case number
// (gMalsnr) and the last coordinates (gXhnit, gYhnit) are the only state written.
#include "payload.h"

#include <QString>

class QWidget;

// The X (east) and Y (north) of the address point last saved or loaded.
extern QString gXhnit;
extern QString gYhnit;

namespace korvall::land {

// The request codes of the address register.
constexpr int EYDA_HNITUM_LANDS = 416;
constexpr int EYDA_HNITALINU = 859;
constexpr int SAEKJA_STODU_LANDEIGNAR = 311;
constexpr int SAEKJA_HVERFISNUMER = 851;
constexpr int SAEKJA_SVEITARFELAGSNUMER = 853;
constexpr int NYTT_MALSNUMER = 796;
constexpr int BREYTA_MALSSTODU = 797;
constexpr int SKRA_STADFANGABREYTINGU = 843;
constexpr int STADFANG_UPPSKIPTING = 844;
constexpr int STADFANG_SAMEINING = 845;
constexpr int FJARLAEGJA_UR_VINNUGRUNNI = 846;
constexpr int INNIHELDUR_LISTI = 848;
constexpr int VISTA_STADGREINI = 836;
constexpr int EYDA_STADGREINI = 837;
constexpr int SKRA_HNIT = 413;
constexpr int SAEKJA_STADFANG_HNITA = 414;

// 416: deletes the coordinate setting of a name number (key followed by ";").
bool EydaHnitasetningu(const QString &lykill);
// 859: deletes one coordinate point.
bool EydaHniti(const QString &punktur);
// 311: the case number of the parcel's state record (field 7), "0" when none.
QString SaekjaMalsnumer(const QString &landnr);
// 851: the district number of a municipality-and-settlement code; "0" on failure.
QString SaekjaHverfisnumer(const QString &svfnByggd);
// 853: the municipality number of a district; "0" on failure.
QString SaekjaSveitarfelagsnumer(const QString &hverfi);
// 796: opens a case for the parcel landnr (its land number key, "0" for a new one);
// the new number (also left in gMalsnr, that parcel's), 0 on failure.
int StofnaMal(int tegund, const QString &lysing, const QString &landnr);
// 797: changes a case's status; the payload puts the text before the letter. False
// (its message told) when the server refused it.
bool BreytaStoduMals(int malsnr, const QString &stafur, const QString &texti);
// 843: records an updated parcel in the case; false when it was refused.
bool SkraUppfaerslu(int malsnr, const QString &landnr, const QString &hverfi);
// The record of 843, for a caller that checks its fields before its first write.
korvall::Payload uppfaersluBeidni(int malsnr, const QString &landnr, const QString &hverfi);
// 844: records a subdivision; takes the case number of the reply while gMalsnr is 0.
// A reply whose field 1 holds no whole number then is a failure (796 likewise).
bool SkraUppskiptingu(int malsnr, const QString &landnr, int thridja);
// 845: records a merge; as SkraUppskiptingu. With quiet, its own failure text is not
// shown: the caller tells the failure together with what it has stored already.
bool SkraSameiningu(int malsnr, const QString &hopnr, const QString &landnr, bool quiet = false);
// 846: removes the case's data from the working area.
bool HendaMaliUrVinnugrunni(int malsnr);
// 848: whether the parcel is among the case's parcels.
bool ErLandeignIMali(int malsnr, const QString &landnr);
// 836 / 837: saves or deletes a location-key record, sent exactly as given (837's
// key with no ";" after it). Each: false (its message told) when the server refused
// it.
bool SkraStadgreini(const korvall::Payload &faersla);
bool EydaStadgreini(const QString &lykill);

} // namespace korvall::land
