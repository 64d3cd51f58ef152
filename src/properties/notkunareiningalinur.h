#pragma once
// The rows of the usage-unit window's grid and the rules that change them: a usage
// unit's row followed by the rows of its valuation units, collapsing, the name rule
// of a change, and where a dropped row goes. The window keeps its rows in the grid;
// it hands a copy here and writes the result back, so the rules run without a window.
#include "fasteignaspjald_lina.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace korvall::properties::notkun {

// The columns of vaSpread2.
enum Dalkur : int {
    Matseining = 1, // valuation-unit number (hidden)
    Notnum,         // "N" and the number on a usage-unit row, empty on a valuation-unit row
    Stadfang,
    Merking,
    Notkun,
    Lysing,
    Byggar,
    Bstig,
    Flatarmal,      // area, two decimals
    Ein,
    Mstig,
    Noteinnr,       // the usage-unit number: its own, or that of the unit's usage unit
    Heinum,         // name number (hidden)
};
constexpr int kDalkar = 13;

struct Lina
{
    std::array<QString, kDalkar + 1> d; // d[col] for col 1..13
    bool fellt = false;                 // a collapsed usage unit (its column 2 italic)
    bool falin = false;                 // the row is hidden

    QString &operator[](int col) { return d[size_t(col)]; }
    const QString &operator[](int col) const { return d[size_t(col)]; }
    bool erNotkunareining() const { return !d[Notnum].isEmpty(); }
};

// Row 1 of the grid is element 0.
using Linur = QList<Lina>;

// The row of a usage unit (N) and of a valuation unit (M) of the property's reply.
Lina lina(const properties::Notkunareining &n);
Lina lina(const properties::Matseining &m);
// The row of a usage unit just created: its area is "0" until the server counts it.
Lina nyNotkunareining(const QString &notnum, const QString &heiti, const QString &merking, const QString &notkun,
                      const QString &lysing, const QString &heinum);

// An area cell as a number ("," or "." as the decimal sign); 0 when it holds none.
double flatarmal(const QString &cell);
// An area as the cell stores it.
QString flatarmalGildi(double value);

// After the name of usage unit `lina` (1-based) changed from gamaltHeinum to
// nyttHeinum: when the next row is a valuation unit, it shows the old name text where
// it had none but carried the old name number, and drops a text equal in number to
// the new name. No other row is touched.
void lagaNaestuLinu(Linur &linur, int lina, const QString &gamaltHeinum, const QString &gamaltHeiti,
                    const QString &nyttHeinum);

// A double click on usage unit `lina`: its valuation units (the rows below that carry
// its number) flip between hidden and shown, and the unit is marked collapsed when the
// last of them is hidden. A valuation-unit row does nothing.
void fellaEdaOpna(Linur &linur, int lina);
// A double click on the heads: everything expands when row 1 is collapsed, else
// everything collapses.
void fellaEdaOpnaAllt(Linur &linur);

// What a right-button drop of row fra on row a does (smellt: the press row, raised
// at every report over another row).
enum class Slepping {
    Ekkert,  // nothing
    Valmynd, // the pop-up menu of the usage unit (a plain right click in column 2)
    Sameina, // merge usage unit fra into usage unit a
    Faera,   // put valuation unit fra under usage unit a
};
Slepping sleppa(const Linur &linur, int fra, int a, int smellt);

// The grid after valuation unit fra went under usage unit a on the server: the row
// moves directly below its new usage unit (hidden when that one is collapsed) and
// takes its number; the address texts follow the name numbers (faHeiti gives the
// text of a name number); an area above 0 moves from the old usage unit's total to
// the new one's. Totals stay when no row of the unit's old usage unit stands above
// its old place.
void faera(Linur &linur, int fra, int a, const std::function<QString(const QString &)> &faHeiti);

} // namespace korvall::properties::notkun
