#pragma once
// The records and sums of a subdivision, without the window: what the new-parcel
// window sends for a row (plot-number check 860, allocation 637, parcel save 638, fee
// decision 389, location key 836, point 413, log record 733), the messages of their
// refusals and the area arithmetic of the new rows. Free texts the user types (the
// name record's texts, the explanation) lose their ";" as each record is built: one
// would shift every later field, the land and user numbers among them.
#include "nyjarlodir.h"
#include "payload.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace korvall::groups {

constexpr int32_t ATHUGA_LODARNUMER = 860;
constexpr int32_t UTHLUTA_LANDNUMERI = 637;
constexpr int32_t VISTA_NYJA_LANDEIGN = 638;
constexpr int32_t SKRA_HNIT_LODAR = 413;
constexpr int32_t SKRA_ATBURD_UPPSKIPTINGAR = 733;

// The columns of the grid sprLodir.
namespace Lodir {
enum {
    BirtLandnr = 1, // land number, display form
    Heinum,         // name number
    Svfnb,          // "nnnn-nn"
    Heiti,          // name (button cell)
    Notkun,         // usage code
    Gerd,           // parcel type item ("L: Lóð")
    Flatarmal,      // area
    Eining,         // "m²" or "ha"
    Lodnr,          // plot number
    Nytingarhlutfall,
    Hnit,           // address point (button cell)
    Gjaldtaka,      // "Já" / "Nei"
    Skyring,        // explanation of the fee decision
    Landnr,         // land number, internal form
    Count = Landnr
};
}

// The heads of the grid's columns, column 1 first: a refused cell is named by its head.
QStringList lodirDalkaheiti();

// One row of the grid as the records read it: columns 1 to 14 (index 0 is column 1),
// texts as shown, and the area as its stored number.
struct LodarRod
{
    QStringList dalkar;
    QString flatarmalGildi; // the area's value, "1234.5"; empty when none
    QString dalkur(int col) const { return dalkar.value(col - 1); }
    QString svfn() const { return dalkur(Lodir::Svfnb).left(4); }
    QString byggd() const { return dalkur(Lodir::Svfnb).trimmed().right(2); }
};

// The number columns of the grid as the parcel record (638) sends them: usage code,
// area and utilisation ratio, each in its column's form. The grid's columns are built
// from them.
const korvall::RecordField &notkunField();
const korvall::RecordField &flatarmalField();
const korvall::RecordField &nytingarhlutfallField();

// 860: municipality, settlement, plot number and the land number ("0" for a row not
// yet created).
korvall::Payload lodarnumerGogn(const QString &svfnbyggd, const QString &lodarnumer, const QString &landnr);
// 637: the row's place and plot number (a single blank when there is none), the user,
// the origin, the batch serial number and the case.
korvall::Payload uthlutunarGogn(const LodarRod &rod, int notandanr, const QString &upprunaland, const QString &radnumer,
                       int malsnr);
// 638: the parcel record of 27 fields; notkunartexti is the usage code's description.
korvall::Payload landeignarGogn(const LodarRod &rod, const land::clsHeiti &heiti, const QString &notkunartexti,
                       const QString &radnumer, int notandanr);
// 389: the fee decision of the parcel (part "00"), its explanation made safe.
korvall::Payload gjaldtokuGogn(const LodarRod &rod, int notandanr);
// 836: the location key of the row's address, twelve fields.
korvall::Payload stadgreinisGogn(const LodarRod &rod, const land::clsHeiti &heiti);
// Every record a confirmation sends for the row, built before the first is sent so
// that the user's fields are checked (uthluta: the row gets its land number in this
// run): allocation 637 when uthluta, group action 722, group 784, parcel record 638,
// fee decision 389, location key 836 and the name check 293. A number a reply
// allocates (land number, name number, batch number) stands in as "0".
QList<korvall::Payload> radarFaerslur(const LodarRod &rod, const land::clsHeiti &heiti, bool uthluta, int notandanr,
                                      const QString &upprunaland, const QString &radnumer, int malsnr);
// 413: the row's point, decimal points, the seventh field empty.
korvall::Payload hnitGogn(const land::clsHnit &hnit, const QString &heinum);
// 733: the log record of the created parcels, on the origin.
korvall::Payload atburdarGogn(const QString &upprunaland, const QStringList &birtLandnumer, int malsnr);
// The list text of 733: "Eftirfarandi landeignir voru stofnaðar: " and the numbers.
QString stofnadarTexti(const QStringList &birtLandnumer);

// The message of a refused 637 (code: the result).
QString uthlutunarVilla(int32_t kodi, const LodarRod &rod, const QString &birtUpprunaland);
// The message of a refused 860.
QString lodarnumersVilla(int32_t kodi, const QString &svfnbyggd, const QString &lodarnumer);

// The name text of a row after the name dialog: name, house number (none for kind "R"),
// letter, a blank and the description.
QString heitiRadar(const land::clsHeiti &heiti);
// The next house number after a numeric one (12 gives 14); empty otherwise.
QString naestaHusnumer(const QString &husnumer);

// A number as the grid or the parcel form shows it ("812,5", "0.05"); nothing when
// the text is no number.
std::optional<double> tala(const QString &texti);
// A number as the parcel form shows an area: decimal comma, no trailing zeros.
QString talaSemTexti(double gildi);

// The total area of the rows in square metres: a row in "ha" adds its area times
// 10000, any other its area; a row without an area adds nothing.
double samtalsFermetrar(const QList<LodarRod> &radir);
// The total in the origin's unit (divided by 10000 when that is "ha").
double iEiningu(double fermetrar, const QString &eining);

} // namespace korvall::groups
