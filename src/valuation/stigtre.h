#pragma once
// The stage tree of a parcel without its window: the reply lines of 423 (a part "M"
// with its units "E"), the walks that decide which building stages to change (424)
// and which parts and units to name in a request for a new valuation stage (425), and
// those requests. The window FrmMhlEiningarLF reads its tree into a StigTre, runs a
// walk and writes the ticks and bold marks back.
#include "payload.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

constexpr int32_t LISTA_STIG_LANDEIGNAR = 423;
constexpr int32_t BREYTA_BYGGINGARSTIGI = 424;
constexpr int32_t SKRA_MATSSTIGSBEIDNI = 425;

namespace korvall::valuation {

// One reply line of 423.
struct StigLina
{
    bool hluti = false; // "M": a valuation part; "E": a valuation unit
    QString numer;      // 2: the part number (two characters) or the unit number
    QString lysing;     // 3
    QString bstig;      // 4: building stage
    QString mstig;      // 5: valuation stage
};

// The line's fields, trimmed; nothing for a line that is neither "M" nor "E".
std::optional<StigLina> lesaStigLinu(const QString &line);

// A node's text: number, description padded to 30, " bstig=" and " mstig=".
QString stigTexti(const StigLina &lina);

// A node as the walks see it.
struct StigHnutur
{
    QString numer;
    QString bstig;
    QString mstig;
    bool hakad = false; // ticked
    bool feitt = false; // bold: the part changes together with all its units
};

struct StigHluti
{
    StigHnutur hluti;
    QList<StigHnutur> einingar;
};

using StigTre = QList<StigHluti>;

// The outcome of the marking walk for building stage e.
struct Stigmerking
{
    bool breytt = false; // some ticked node is not at e already
    int matsflagg = 0;   // V: the valuation flag of every 424
};

// Ticks and makes bold the parts that must change with their units for the new
// building stage e.
Stigmerking merkjaByggingarstig(StigTre &tre, int e);

// One 424 of the sending walk.
struct Stigsending
{
    QString mhl;  // the part number
    QString mark; // "1" the part with all its units, "0" the part alone, or a unit number
    bool eining = false; // mark is a unit number
    QString heiti() const; // "01", or "01-2301401" for one unit
};

QList<Stigsending> stigsendingar(const StigTre &tre);

// The payload of 424.
korvall::Payload byggingarstigsTexti(const Stigsending &s, const QString &landnr, const QString &kodi, int notandanr,
                                     int matsflagg);

// Ticks a part all of whose units are ticked.
void fullkomnaVal(StigTre &tre);
// The ticked parts, and the ticked units of parts not ticked as "part-unit", joined
// by ",".
QString beidnalisti(const StigTre &tre);

// 425 (kind "MAT" from the tree): "Færsla uppfærð" on the status line and true
// when it went through, else the code-105 status text and false.
bool SkraMatsstigsbeidni(const QString &landnr, const QString &texti, const QString &tegund,
                         const QString &auki = QString());

} // namespace korvall::valuation
