#pragma once
// The valuation units of a land parcel (request 328) as the link-record window's grid
// sprFaste shows them: one row a unit, 22 columns, locked, columns 8 to 13 (the
// valuation amounts) filled but hidden. Also the parcel's sums (505) and which unit a
// double click or "B&reyta" opens. Plain routines on a grid, so that any window with
// such a grid can use them.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <vector>

class QWidget;
namespace korvall {
class ReplyRows;
class SpreadGrid;
class TextArena;
} // namespace korvall

constexpr int32_t LISTA_MATSEININGAR_LANDS = 328;
constexpr int32_t REIKNA_SUMMUR_EIGNA = 505;

namespace korvall::owners {

// Columns of the unit grid.
namespace FasteCol {
enum : int {
    Matseininganr = 1,
    Stadsetn = 2,
    Heiti = 3,
    Notkun = 4,
    Staerd = 5,
    Mstig = 6,
    Byggar = 7,
    Brunabotamat = 8, // 8 to 13 hidden
    Est = 9,
    Aest = 10,
    Alagningarstofn = 11,
    Husmat = 12,
    Lodarmat = 13,
    Bstig = 14,
    Byggar2 = 15,
    EfniUtveggja = 16,
    Gerd = 17,
    Skattflokkur = 18,
    GerdLandeignar = 19,
    ProsentIMatshluta = 20,
    ProsentILandeign = 21,
    Heitinumer = 22,
    Count = 22
};
}

// The fixed item lists of the list columns 16 to 19.
QStringList faesteListi(int dalkur);

// Headings, cell kinds, list items, hidden columns, everything locked; no rows.
void setUpUnitGrid(korvall::SpreadGrid *grid);

// The items of the four list columns (EfniUtveggja to GerdLandeignar) as a fill takes
// them: each item kept once in the fill's text arena, so that a cell holds it without
// a count of its own, and the item a field of one ASCII character takes found at once.
class Listadalkar
{
public:
    // The items of grid's list columns, kept in arena.
    Listadalkar(const korvall::SpreadGrid *grid, korvall::TextArena &arena);
    // The first item of column dalkur that begins with upphaf (the item as the grid
    // shows it); empty when none does.
    QString item(int dalkur, QStringView upphaf) const;

private:
    struct Listi
    {
        QStringList items;
        std::vector<QString> kept;        // items[i] over the arena
        std::array<int, 128> eftirStaf{}; // the first item beginning with character c; -1 none
    };
    std::array<Listi, 4> m_listar;
};

// The cells of reply row r of 328 (fields separated by ";", each trimmed) into holf
// (column c at holf[c - 1]), as the grid's columns show them: fields shown as they
// stand over the reply's text, joined ones kept in arena (which must live as long as
// the cells). A list cell takes the first of its column's items that begins with its
// field; no match leaves it empty.
void fyllaMatseiningarlinu(QString *holf, const Listadalkar &listar, const korvall::ReplyRows &linur, int r,
                           korvall::TextArena &arena);

// Clears the grid and fills it with the parcel's units (328, the key trimmed, no ";"):
// the units and one empty row. A failed request leaves it cleared.
void SaekjaFasteignayfirlit(korvall::SpreadGrid *grid, const QString &landnr);

// "S&ummur": asks "Endurreikna summur á fasteignir <key>;" (Yes/No); on Yes sends 505.
// True when the server recomputed them (the caller reloads); a refusal shows 105.
bool reiknaSummur(const QString &landnr, QWidget *gluggi = nullptr);

// Which unit a row opens: the unit number and its valuation part, or empty when the
// row opens nothing.
struct Matseiningarval
{
    QString matseininganr;
    QString mhl;
    bool gilt() const { return !matseininganr.isEmpty(); }
};
// A double click: the part from "Heiti" (its first two characters); needs both.
Matseiningarval valTvismellt(const korvall::SpreadGrid *grid, int rod);
// "B&reyta": the part from "Staðsetn."; needs only the unit number.
Matseiningarval valBreyta(const korvall::SpreadGrid *grid, int rod);

// The rows (grid order) whose cell in column 1 is selected.
QList<int> valdarMatseiningar(const korvall::SpreadGrid *grid);

} // namespace korvall::owners
