#pragma once
// The rules of the properties-and-owners overview, apart from any window: what one
// reply line of 539 writes into the 18 columns of its grid row, what it adds to the
// totals, and each row kind's colours. Leit_faste fills a grid with them; the owner
// routines read the same columns back.
#include "replyrows.h"
#include "textutils.h"

#include <QColor>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace korvall {
class TextArena;
}

namespace korvall::owners {

// The columns of the overview grid (FastSpread).
namespace FastCol {
enum : int {
    Numer = 1,     // "F"/"N" and the number, or the owner's kennitala with "-"
    Nafn,          // address or name
    Merking,       // marking, part and unit, or the owner number
    Lysing,        // description
    Staerd,        // size, or the ownership share
    Eining,        // unit of the size
    Mat,           // property valuation, or the purchase date
    Bruni,         // fire-insurance value, or the delivery date
    Heimild,       // owner: title of the ownership share
    Tilvisun,      // owner: reference
    Aukasvid,      // owner: a further field of the owner line
    Gjaldhlutfall, // owner: fee share
    Gjaldheimild,  // owner: title of the fee share
    Faerslulykill, // link row: its key; owner row: the owner record's key
    Tegund,        // row kind: F, N, A, U, E
    Lykill,        // property number, valuation-unit key, or the owner-kind letter
    Heinum,        // name number
    Aukalykill,    // property row: a further key
    Count = 18,
};
}

// The text colours of the rows and the marks of the owner routines.
inline const QColor kDokkrautt(128, 0, 0);  // property and unit rows
inline const QColor kDokkblatt(0, 0, 128);  // owner rows
inline const QColor kBlatt(0, 0, 255);      // an owner row being changed or asked about
inline const QColor kRautt(255, 0, 0);      // the row an owner is registered for
inline const QColor kHvitt(255, 255, 255);
inline const QColor kGult(255, 255, 0);
inline const QColor kSvart(0, 0, 0);

// The running values of one fill. Whole-number totals are kept wide: thousands of
// valuations in the billions overflow 32 bits.
struct OverviewTotals
{
    qint64 fasteignamat = 0; // rounded after every addition, halves to even
    qint64 brunabotamat = 0;
    double fermetrar = 0;    // area of the link lines, "ha" left out
    int eignir = 0;          // property lines
    // The run-time error of the fill's first field that had to be a number and was not
    // (6 "Overflow" for a number past a total's range), or of its first sum past one.
    std::optional<korvall::ConversionFault> villa;
};

// The text and background colour of a row by its kind (column 15) and column 17.
struct RowColours
{
    QColor fore, back;
    QRgb foreRgb = 0, backRgb = 0; // the same, as a grid row keeps them
};
RowColours overviewRowColours(QStringView kind, QStringView col17);

// What one reply line decides of its grid row besides the cells.
struct OverviewLook
{
    QChar kind;                // column 15: 'F', 'N', 'A', 'U' or 'E'
    int boldFrom = 0;          // columns boldFrom..boldTo in bold (0: none)
    int boldTo = 0;
    bool rightAligned = false; // column 1 right-aligned (usage units)
    const RowColours *colours = nullptr; // by kind and column 17 (overviewRowColours)
    // Views into the reply (valid while it is): a property line's name number (field
    // 5, its column 17), a main-unit line's owner key (field 3).
    QStringView heinum;
    QStringView eigandalykill;
};

// Reads the lines of one reply of 539 into grid rows. A cell that shows a field as
// the server sent it is a string over the reply's text (the holder of the cells
// keeps rows.arena()); the texts put together (numbers in their patterns, joined
// fields) are written into store, which the holder keeps as well. Nothing is
// allocated for a line of its own.
class OverviewLineReader
{
public:
    // buildingOfficial: property rows show no class.
    OverviewLineReader(const korvall::ReplyRows &rows, bool buildingOfficial, korvall::TextArena &store);
    // Keeps in store what the rows wrote there; nothing else writes into store while
    // the reader lives.
    ~OverviewLineReader();
    OverviewLineReader(const OverviewLineReader &) = delete;
    OverviewLineReader &operator=(const OverviewLineReader &) = delete;
    // The first field of row r, blanks trimmed: the line's kind (or the reply's end
    // mark "&&&&").
    QStringView kind(int r) const { return m_rows.trimmed(r, 1); }
    // Row r, whose first field (blanks trimmed) is kind, into cells (column c at
    // cells[c - 1]; the cells the line leaves empty are not touched) and look, adding
    // what it carries to the totals.
    void read(int r, QStringView kind, QString *cells, OverviewLook &look, OverviewTotals &totals);

private:
    const korvall::ReplyRows &m_rows;
    korvall::TextArena &m_store;
    bool m_buildingOfficial;
    char16_t m_decSep, m_decSign;
    std::array<QString, 10> m_kindLetters; // gEigandaTegundir, kept in store
    // The colours of a property, a property whose column 17 is "2", a usage unit, a
    // main unit, another unit and an owner.
    std::array<RowColours, 6> m_colours;
    // The store's room the rows' texts are written into, taken for many rows at a time
    // (from m_roomStart, written up to m_roomAt), kept when the next is taken.
    char16_t *m_roomStart = nullptr;
    char16_t *m_roomAt = nullptr;
    char16_t *m_roomEnd = nullptr;
};

// The owner-kind letter (gEigandaTegundir) of an owner number's first character; a
// character that is not a digit counts as 0.
QString ownerKindLetter(QStringView eigandanr);

// A number in a display pattern such as "##,###.0", "#,##0" or " ##,###.0": literal
// characters before the first digit sign kept, grouping when the pattern has a ",",
// as many decimals as digit signs after the ".", at least as many whole digits as
// "0"s before it (so 0 in "##,###,###" shows nothing). The user's decimal sign
// (gDecSign) and thousands sign (gDecSep).
QString formatNumber(double value, QStringView pattern);

// A number field of the server: "." or "," as the decimal point, blanks around it;
// false when it is no number (the empty field included).
bool readNumber(QStringView text, double *value);

// An ownership share as the overview, the owner dialog and the row it writes back
// show it: four decimals after a comma. A text that is no number stays as it is.
QString shownShare(const QString &text);

} // namespace korvall::owners
