#pragma once
// The merger of land parcels without its window: the rows of the merger grid as plain
// records, the checks and totals the confirmation makes of them, the reconciliation
// with a saved merger request, and the payloads of the requests it sends.
#include "clslisti.h"
#include "payload.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace korvall::groups {

constexpr int32_t SAEKJA_SAMRUNALISTA = 894;
constexpr int32_t SKRA_SAMRUNALAND = 893;
constexpr int32_t STADFESTA_SAMRUNA = 788;
constexpr int32_t SKRA_ATHUGASEMD = 655;

// The columns of the merger grid sprSamruni.
namespace SamruniDalkur {
enum {
    Halda = 1, // the keep box
    BirtLandnr, // land number as shown; red on the kept row
    Heiti,
    Staerd,
    Eining,     // "m²" or "ha"
    Eignir,     // holdings on the parcel (first count of 462)
    Landnr,     // the land number key
    Fasteignir, // properties of the parcel (second count of 462)
};
}

// One grid row as the confirmation reads it.
struct SamrunaRad
{
    bool haldid = false; // carries the keep mark (red column 2)
    QString birtLandnr, heiti, staerd, eining, eignir, landnr, fasteignir;
};

// One reply line of 894: field 1 the keep mark, fields 2 to 8 the grid's columns 2 to
// 8, field 9 "1" when all properties merge.
struct SamrunaLina
{
    QString merki;
    QStringList dalkar; // columns 2 to 8 (index 0 is column 2)
    bool sameinaFasteignir = false;

    bool haldid() const;
    QString landnr() const { return dalkar.value(SamruniDalkur::Landnr - SamruniDalkur::BirtLandnr); }
};
SamrunaLina lesaSamrunalinu(const QString &line);
// Whether a reply line of 894 still carries a member (not empty, not "&&&").
bool erSamrunalina(const QString &line);

// What the walk of the confirmation makes of the rows.
struct SamrunaKonnun
{
    int fjoldi = 0;      // rows with a land number
    QString listi;       // their land numbers, each followed by "#"
    QStringList sameinud; // "L" + land number of every such row without the keep mark
    QString haldid;      // land number of the kept row; "" when none
    QString villa;       // the message that stops the confirmation; "" when it may go on
    int villustill = 0;  // its message-box style
    QStringList log;     // debug-log lines of the walk
};

// The checks of the confirmation. Rows without a land number are left out; a building
// official's merger skips the holdings and property checks; fewer than two land
// numbers stop it.
SamrunaKonnun konnunSamruna(const QList<SamrunaRad> &radir, bool byggingarfulltrui);

// The members of a saved request that no row holds any more, in the request's order.
// Rows not in the request (empty or added) are passed over; the Stadfest mark of every
// member a row holds is set.
QStringList ofaugirMedlimir(const QList<SamrunaRad> &radir, ListaSafn &safn);

// The area of the merged parcel in square metres (hectare rows times 10000), or in
// hectares. Every row with a land number as shown counts; an empty area adds nothing.
double heildarstaerd(const QList<SamrunaRad> &radir, bool iHekturum);
// The area as the parcel window and its printout take it.
QString staerdSemTexti(double staerd);

// The separator of the land numbers the merger uploads (787), and the message for a
// land number that holds it.
inline constexpr QChar kListaskil = u'#';
QString listaskilVilla();

// Payloads.
korvall::Payload samrunaBeidni(const QString &landnr); // 894
korvall::Payload samrunaland(const QString &landnr);  // one land number of the upload, as a key
korvall::Payload skraSamrunaland(const QString &haldid, const QString &landnr, bool sameinaFasteignir,
                                 bool fyrstaRod);       // 893, registering
korvall::Payload takaUrSamruna(const QString &landnr); // 893, removing
korvall::Payload athugasemdSamruna(const QString &haldid, int notandanr,
                                   const QStringList &sameinud); // 655

} // namespace korvall::groups
