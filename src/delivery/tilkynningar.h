#pragma once
// The notification list's rules apart from its window: how a reply line of 679 becomes
// the list's 13 cells (dates turned to year/month/day), and which rows the four
// filters hide, judged from the cells' texts alone. The window (frmtilkynning.h) reads
// the dialogs and sets the rows' visibility.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace korvall {
class TextArena;
}

namespace korvall::delivery {

constexpr int32_t LISTA_THINGLYSTAR_TILKYNNINGAR = 679;
constexpr int32_t LISTA_EMBAETTI = 396;

// The columns of SprTilkynningar.
enum TilkynningDalkur : int {
    SkradDags = 1,
    Utgafudagur = 2,
    Stada = 3,
    Landeign = 4,
    Sveitarfelag = 5,
    Svfn = 6,
    Emnr = 7,
    Heiti = 8,
    Teg = 9,
    Skjalnumer = 10,
    Notkun = 11,
    Skyring = 12,
    Landnr = 13,
};
constexpr int kTilkynningDalkar = 13;

// The reply field (from 1) each column is written from.
int svidDalks(int dalkur);

// A date field as the list shows it, year/month/day with two-digit month and day
// (so that a text sort orders by date). Blank gives blank; none when the field holds
// no date the server writes.
std::optional<QString> tilkynningDags(QStringView field);

// Writes a 679 reply line into the 13 cells (cells[0] is column 1), each field trimmed;
// fields beyond 14 are ignored, missing ones leave their cells blank. A date field
// that is not a date leaves its cell blank and is counted in *dagsVillur. With an
// arena the cells are strings over texts kept there (a long list costs no allocation
// a cell); the arena must outlive them (a grid's row block keeps it alive).
void lesaTilkynningu(QStringView line, QString *cells, int *dagsVillur, korvall::TextArena *arena = nullptr);
// The same from the line as it came over the wire (Windows-1252), decoded into the
// arena; it ends at its first NUL, as LesaLinu cuts it.
void lesaTilkynningu(QByteArrayView line, QString *cells, int *dagsVillur, korvall::TextArena &arena);

// A cell read as a whole number (blanks around it allowed); none when it is not one.
std::optional<int> heiltala(QStringView text);

// The leading number of a text (blanks before it skipped, 0 when it begins with no
// digit), as an office combo's "411:Sýslumaðurinn ..." is read.
int fremstaTala(QStringView text);

// What the filters read of a row: columns 6, 7, 9 and 11.
struct TilkynningSiuRod
{
    QStringView svfn;
    QStringView emnr;
    QStringView teg;
    QStringView notkun;
};

// The choices of the parcel-type, notification-type and municipality dialogs.
struct TilkynningaSia
{
    bool ibudir = true;  // "Íbúðarlóðir"
    bool atvinnu = true; // "Atvinnulóðir"
    // "Eignaskiptayfirlýsingar", "Eyðing lóðar", "Breytt byggingarstig", "Beiðni um
    // breytt matsstig".
    std::array<bool, 4> tegundir{true, true, true, true};
    // The first four characters of the municipality bounds; an empty bound does not
    // narrow (no municipality list, or no item chosen).
    QString fraSvfn;
    QString tilSvfn;
};

// The office range of the office dialog's combos.
struct EmbaettaBil
{
    int fra = 0;
    int til = 0;
};

// Residential usage codes: 10 to 19 and 60 to 69; every other code is commercial.
bool erIbudarnotkun(int notkun);

// The type box that governs a category code (0 to 3), -1 for a code no box governs.
int tegundarhnappur(QStringView teg);

// The parcel-type, category and municipality tests: whether they hide the row. A
// usage cell that is not a whole number leaves the row to the other tests.
bool felurAnEmbaettis(const TilkynningSiuRod &rod, const TilkynningaSia &sia);

// The filter pass a row at a time, as rows come: each row is judged at once by the
// tests that need no office range, and the office test is made when all have come.
class TilkynningaSigti
{
public:
    explicit TilkynningaSigti(TilkynningaSia sia) : m_sia(std::move(sia)) {}
    void reserve(int rows) { m_emnr.reserve(size_t(std::max(rows, 0))); }
    // The next row.
    void baeta(const TilkynningSiuRod &rod);
    // falin[r - 1] set for each row the filters hide. The office range is asked for
    // once, when any row reaches the office test. True when any row is hidden.
    bool ljuka(const std::function<std::optional<EmbaettaBil>()> &embaetti, std::vector<char> &falin) const;

private:
    TilkynningaSia m_sia;
    // For each row: its office number, or one of the marks below.
    std::vector<int> m_emnr;
};

// The whole pass over rows 1..rows: falin[r - 1] is set for each row the filters hide.
// The office range is asked for at the first row that reaches the office test; none
// (no office list) hides nothing by office. True when any row is hidden.
bool siaTilkynningar(int rows, const std::function<TilkynningSiuRod(int row)> &rod, const TilkynningaSia &sia,
                     const std::function<std::optional<EmbaettaBil>()> &embaetti, std::vector<char> &falin);

// SiaTilkynningar: the filter pass over the notification list's rows (every row shown,
// then hidden by the first filter that leaves it out; imSia shown when a row is
// hidden, never hidden here), as the list window registers it while it is loaded;
// nothing without the list. The filter dialogs call it after storing their choice.
void SiaTilkynningar();
void skraTilkynningaSiu(std::function<void()> pass);

} // namespace korvall::delivery
