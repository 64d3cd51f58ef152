#pragma once
// Executing the unit-linking window's pending list: the target parcel taken into the
// user's working database (520, 740, 107, 741), the main unit, the text of 727 and
// what its answer means, and the text of 728 that recomputes the valuation after.
// The window reads its lists into Tengilina records and calls these.
#include "payload.h"
#include "pendingrow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

constexpr int32_t TAKA_LOD_I_VINNUGRUNN = 107;
constexpr int32_t FRAMKVAEMA_TENGINGAR = 727;
constexpr int32_t ENDURREIKNA_MAT = 728;

namespace korvall::properties {

// One item of the pending list, its marks as korvall::PendingRow reads them
// (pendingrow.h).
struct Tengilina
{
    QString numer; // the item's text: the unit number
    QString tag;   // "property;role": the property the unit belongs to, its role
    bool feitletrud = false;
    bool grad = false;

    bool erBidandi() const { return korvall::PendingRow{feitletrud, grad}.bidandi(); }
    // Tag field 1.
    QString eign() const;
};

// The pending list as the server takes it: 727 holds at most this many characters.
constexpr int kHamarkTengitexta = 250;

// Which item is the main unit: the first bold one, or the only item of a list of one
// (the caller makes it bold); -1 when there is none.
int adaleining(const QList<Tengilina> &listi);

// The text of 727: the user, the property, the main unit, 1, then every other pending
// unit in list order, each followed by ";". Nothing when it passes kHamarkTengitexta.
std::optional<korvall::Payload> tengitexti(int notandanr, const QString &matseining, const QString &adal,
                                           const QList<Tengilina> &listi);

// What an answer of 727 means: linked or not, and the message (information icon)
// that goes with it, empty for none.
struct Tengisvar
{
    bool tengt = false;
    QString skilabod;
};
Tengisvar tengisvar(int32_t result);

// The text of 728 from the reloaded list: matseining, then "," and the text of every
// item not grey, with "," and its Tag field 1 when that is not empty; ";", the user,
// ";".
korvall::Payload endurmatstexti(int notandanr, const QString &matseining, const QList<Tengilina> &listi);

// The text of 107: the user and the land number, each followed by ";".
korvall::Payload vinnugrunnstexti(int notandanr, const QString &landnr);

// Makes sure the target parcel lies in the acting user's working database before its
// units are linked: held by the user, it goes on at once; held by another user (or in
// a state that stops it) it says who and stops; free, the parcels linked to it are
// offered along (740), the target and then each of them taken (107) and tied into the
// case of the window's own parcel (741), each tie an item of its own (the execution goes
// on past a refused one, which is told by the parcel). That case is read before the
// first take (malLandeignar of eiginLandnr); when it cannot be read the window says so,
// naming birtEigin, and nothing is taken or tied. False when the execution must stop;
// every stop has shown its message. vinnur is called once, before the first 107, so
// the window can show the hourglass.
bool takaIVinnugrunn(const QString &tilLandnr, const QString &eiginLandnr, const QString &birtEigin,
                     const std::function<void()> &vinnur = {});

// The case of a parcel: the loaded hub's when the hub holds that parcel in its working
// mode under a case, else the one its state record names (311, field 7; 0 none).
// Nothing when the state record could not be read (the frame has told a refusal).
std::optional<int> malLandeignar(const QString &landnr);

// The name the execution's steps go by in the list of actions (items declared under it).
inline constexpr char kFramkvaemdHeiti[] = "frmTengjaFasteign::cmdFramkvaema_Click";

} // namespace korvall::properties
