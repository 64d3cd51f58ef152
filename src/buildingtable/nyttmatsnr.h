#pragma once
// New valuation-unit numbers for the ownership parts, without the window: the unit's
// designation, the rows a selection numbers, the reason chosen in frmskyring and the
// record (595) that keeps the reason of each new number.
#include "payload.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace korvall::buildingtable {

constexpr int32_t NYTT_EININGARNUMER = 595;

// The designation of a unit: the part number followed directly by its space number.
QString einingarmerking(const QString &mhlnr, const QString &eign);

// The captions of the reasons, by their index (the code sent).
const QStringList &skyringar();

// What stops a confirmation of frmskyring: a reason that needs the free text without
// one ("Vantar nánari skýringu"), or no reason ("Vantar ástæðu").
enum class Skyringarvilla {
    Engin,
    VantarSkyringu,
    VantarAstaedu,
};

// The reason chosen: its index (-1 none) and the free text as typed.
struct Skyringarval
{
    int val = -1;
    QString nanar;
};

Skyringarvilla athugaSkyringu(const Skyringarval &val);

// The reason text (gSkyring): ";", the index, ";", the caption or (for the two reasons
// that need it) the free text trimmed and made safe, ";". A ";" typed into the free
// text must not split the record it goes into. Only for a choice athugaSkyringu lets
// through.
QString skyringartexti(const Skyringarval &val);

// The record of 595 for a new number: the land number and the number, trimmed, "N",
// the reason's index and its text as the reason text gives them.
korvall::Payload skyringarFaersla(const QString &landnr, const QString &matsnumer, const Skyringarval &val);

// The rows r1 to r2 of the ownership grid as a selection hands them over.
struct Eignarod
{
    QString matsnumer; // column 1
    QString eign;      // column 3
};

// The first row of the block (counted from 0) without a space number, or -1. A block
// with such a row numbers none of its rows.
int fyrstaAnEignar(const QList<Eignarod> &rodir);

// A row that already has a valuation number is left as it is; "0" is none.
bool hefurMatsnumer(const QString &matsnumer);

} // namespace korvall::buildingtable
