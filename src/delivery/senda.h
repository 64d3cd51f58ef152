#pragma once
// Sending a parcel's working data on into another user's working database (507), and
// the origin changes that may go with it: one parcel's origin (406), or everything a
// user has originated moved to another user (875). The requests, their texts and the
// rights they need; the window is frmSenda (frmsenda.h).
#include "payload.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace korvall::delivery {

constexpr int32_t LISTA_MOTTAKENDUR = 765;
constexpr int32_t SENDA_VINNUGOGN = 507;
constexpr int32_t UPPFAERA_UPPRUNA = 406;
constexpr int32_t FLYTJA_VINNUGOGN_NOTANDA = 875;

// The number a user-number field holds: its leading whole number (blanks before it
// skipped), 0 when it holds none; kept within the range a user number has on the
// wire (a 16-bit integer), so that no typed or counted number wraps into another.
int notandanumer(const QString &text);
int takmarkaNotandanumer(qint64 number);

// The user numbers the window's fields give the requests: the new origin (406, 875)
// and the recipient (507, 875), each a user number as the user typed it.
const korvall::RecordField &upprunaField();
const korvall::RecordField &mottakandaField();

// 765: the system key, the delivery right, the scope letter L and the parcel.
korvall::Payload mottakendabeidni(const QString &landnr);
// 507: sender, land number, recipient and the comment, each followed by ";". The
// comment is free text: trimmed and cleaned of ";" and line ends so it cannot shift
// the fields; a user number holding a separator is refused.
korvall::Payload sendingartexti(const QString &sendandi, const QString &landnr, const QString &mottakandi,
                                const QString &athugasemd);
// 406: the origin the server reported, the new origin and the land number.
korvall::Payload upprunatexti(const QString &fyrriUppruni, const QString &nyrUppruni, const QString &landnr);
// 875: the acting user, the origin the server reported, the new origin, the recipient.
korvall::Payload flutningstexti(int notandanr, const QString &fyrriUppruni, const QString &nyrUppruni,
                                const QString &mottakandi);

// The users who may receive the parcel's working data (765), one item each: the user
// number, ": " and the name. Empty when the request failed.
QStringList FaMottakendur(const QString &landnr);

// The user number of such an item: its text before the first ":", trimmed.
QString numerUrLista(const QString &item);

// Whether the user holds the right to work on the parcel in a working database
// (AFHENDA_KVD on the land number, 114).
bool hefurVinnugrunnsrett(int notandanr, const QString &landnr);

// Whether the acting user holds a right in general (114 with last field "0").
bool hefurRett(const QString &rett);

} // namespace korvall::delivery
