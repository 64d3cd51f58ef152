#pragma once
// The computation of the building table without the window: its requests, the texts
// the chain writes when a step is refused or when it ends, the rule of which formed
// ownership parts are stored again, and the floor check beside it.
//
// The chain runs 512, 513 and 514 in that order and stops at the first refusal; the
// ownership parts of 514 are merged with the stored units (249), every numbered part
// is stored again (616) and the units grid is refilled (622). The arithmetic is the
// server's.
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace korvall::buildingtable {

constexpr int32_t REIKNA_EININGAR = 512;
constexpr int32_t SAEKJA_SAMANTEKT = 513;
constexpr int32_t MYNDA_EIGNARHLUTA = 514;

// The longest reply lines: a summary row (513), a formed ownership part (514).
constexpr int kSamantektarlina = 255;
constexpr int kEignalina = 286;

// The refusable steps of the chain, in their order.
enum class Reikningsskref {
    Einingar,  // 512: the units computed
    Samantekt, // 513: the summary
    Eignir,    // 514: the ownership parts formed
};

// The status text a refusal of the step ends the chain with.
QString stodvunartexti(Reikningsskref skref);

// The status text of a chain that ran to its end: the result of the units grid's
// refill (622) and the number of ownership parts the server would not store. A part
// left unstored must not read as a finished computation.
QString lokatexti(int32_t einingar, int oskradir);

// The rows of a grid read again whose typed change went unstored, its section named
// first ("Hæðir: breyting í línu 3 var ekki vistuð"); empty when none was dropped.
QString ovistadarIToflu(const QString &tafla, const QList<int> &radir);

// An ownership part is stored again after the computation when its "Matsnúmer" has
// any text.
bool faerEignSkraningu(const QString &matsnumer);

// A floor's total against the summary's (Villutekk): no answer when the floor's cell
// is blank (neither compared nor coloured); otherwise whether they differ. Numbers are
// compared as numbers, so "34.7" and "34.70" agree; other texts as texts.
std::optional<bool> munurATolum(const QString &haed, const QString &samantekt);

} // namespace korvall::buildingtable
