#pragma once
// Merging land parcels from the parcel form: the hand-over of the parcel to the
// merger window, the serial number that ties a merge together (412, radnumer.h), and
// the steps that run inside the transaction of the allocation or the confirmation:
// each merged parcel joins one processing group (784), gets its pending confirmation
// (722), its owners move to the result (451) and it is marked as merged (685). No
// widget here: the form hands over what it shows, the merge list comes as the merger
// window holds it (columns 2 to 8 of its grid).
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace korvall::land {

constexpr int32_t FLYTJA_EIGENDUR = 451;
constexpr int32_t MERKJA_LANDEIGN_EYDDA = 685;
constexpr int32_t SKRA_ATBURD = 733;

// The columns of the merger window's grid sprSamruni that a merge list row holds.
namespace SamrunaDalkur {
enum {
    Landnr = 2, // the land number as listed (displayed)
    Heiti,      // the parcel's name
    Staerd,     // its size as the grid holds it
    Eining,     // "ha" or "m²"
    Fjoldi,     // first count of 462
    Lykill,     // the land number key
    Fjoldi2,    // second count of 462
};
}

// One row of the merge list: its cells from column 2 (index 0) to column 8.
using SamrunaRod = QStringList;
// A cell of a row by its column; empty outside the row.
QString samrunaReitur(const SamrunaRod &row, int column);

// The merge list as the merger window holds it; empty while the window is not there.
QList<SamrunaRod> SamrunaListi();

// The merge steps with a new land number (key: the one just allocated), inside the
// transaction the allocation began: true when every member went through. radnr takes
// the merge's serial number.
bool mergeWithNewNumber(const QString &key, const QList<SamrunaRod> &listi, QString &radnr);

// The merge steps with a kept land number, at the start of the confirmation. begun:
// whether the confirmation's transaction was begun. hopnr takes the group number for
// the address register (0 after a failure). They go under the merger's own case,
// gMalsnr, which the form gives as 0 until the merger has one: one is opened (796) then.
bool mergeKeepingNumber(bool begun, const QString &key, const QString &birtLandnr, const QList<SamrunaRod> &listi,
                        QString &radnr, int32_t &hopnr);

// What the form hands the merger window of its parcel.
struct SamrunaUpphaf
{
    QString landnr;     // the land number key (tag of intLandnr)
    QString birtLandnr; // the displayed land number
    QString heiti;      // txtHeita
    QString flatarmal;  // txtFFlmal as shown
    bool ha = false;    // optHa is set
    QString svfnb;      // txtSvfnb as shown
};

// "Sa&meina landeignir": asks the merger window for a pending list of the parcel,
// else gives it the parcel as row 1 (462 for its counts), unloads the form and shows
// the merger window modally. False, with nothing done but the "not yet available"
// message, while the merger window is not there.
bool SameinaLandeignir(const SamrunaUpphaf &parcel, const std::function<void()> &unload);

} // namespace korvall::land
