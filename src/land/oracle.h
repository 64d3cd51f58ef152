#pragma once
// The address register's requests: addresses, location keys, districts, the
// coordinate points of addresses and the cases under which they change. Each
// operation sends one request and says what came of it; the shared case number
// (gMalsnr) and the last coordinates (gXhnit, gYhnit) are the only state written.
#include <QString>

class QWidget;

// The X (east) and Y (north) of the address point last saved or loaded.
extern QString gXhnit;
extern QString gYhnit;

namespace korvall::land {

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
// 796: opens a case; the new number (also left in gMalsnr), 0 on failure.
int StofnaMal(int tegund, const QString &lysing);
// 797: changes a case's status; the payload puts the text before the letter.
void BreytaStoduMals(int malsnr, const QString &stafur, const QString &texti);
// 843: records an updated parcel in the case.
bool SkraUppfaerslu(int malsnr, const QString &landnr, const QString &hverfi);
// 844: records a subdivision; takes the case number of the reply while gMalsnr is 0.
bool SkraUppskiptingu(int malsnr, const QString &landnr, int thridja);
// 845: records a merge; as SkraUppskiptingu.
bool SkraSameiningu(int malsnr, const QString &hopnr, const QString &landnr);
// 846: removes the case's data from the working area.
bool HendaMaliUrVinnugrunni(int malsnr);
// 848: whether the parcel is among the case's parcels.
bool ErLandeignIMali(int malsnr, const QString &landnr);
// 836 / 837: saves or deletes a location-key record, sent exactly as given.
void SkraStadgreini(const QString &faersla);
void EydaStadgreini(const QString &lykill);

} // namespace korvall::land
