#pragma once
// The requests of the usage units of a property: save (542, number "0" creates),
// put a valuation unit under a usage unit (543), merge two usage units (544) and
// delete one (545). The property itself is read with 535 (fasteignaspjald_lina.h).
#include "payload.h"

#include <QString>
#include <cstdint>

namespace korvall::properties::notkun {

constexpr int32_t VISTA_NOTKUNAREININGU = 542;
constexpr int32_t SETJA_UNDIR_NOTKUNAREININGU = 543;
constexpr int32_t SAMEINA_NOTKUNAREININGAR = 544;
constexpr int32_t EYDA_NOTKUNAREININGU = 545;

// 542: number ("0" to create); property; name number; usage code; description;
// label. The two free texts lose their ";" first (FjarlaegjaSemikommur), in place,
// so the caller keeps what was sent; the usage code is a key, refused under "Notkun".
korvall::Payload vistaTexti(const QString &numer, const QString &fasteignnr, const QString &heinum, const QString &notkun,
                   QString &lysing, QString &merking);
// 543: the target usage unit; the valuation unit.
korvall::Payload setjaUndirTexti(const QString &notkunareining, const QString &matseining);
// 544: the usage unit merged away; the one it is merged into.
korvall::Payload sameinaTexti(const QString &fra, const QString &i);
// 545: the usage unit.
korvall::Payload eydaTexti(const QString &numer);

// An item of the usage combo, "code: text": the code before the first ":" and the
// text after it (up to a further ":"), both trimmed.
QString notkunarkodi(const QString &atridi);
QString notkunartexti(const QString &atridi);

} // namespace korvall::properties::notkun
