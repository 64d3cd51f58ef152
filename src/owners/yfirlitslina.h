#pragma once
// The rules of the properties-and-owners overview, apart from any window: what one
// reply line of 539 writes into the 18 columns of its grid row, what it adds to the
// totals, and each row kind's colours. Leit_faste fills a grid with them; the owner
// routines read the same columns back.
#include <QColor>
#include <QString>
#include <QStringView>
#include <array>

namespace korvall {
class ReplyRows;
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
    // A field that had to be a number and was not (the first one of the fill).
    QString villa;
};

// One grid row as a reply line writes it. The cells' texts lie one after another in
// one buffer (a long reply is written without a string of its own for every cell);
// a reply line's cells never fill it.
struct OverviewRow
{
    static constexpr int kRoom = 4096;
    std::array<char16_t, kRoom> chars;
    int size = 0;                            // characters written
    std::array<int, FastCol::Count> start{}; // cell c is chars[start[c - 1]], length[c - 1] long
    std::array<int, FastCol::Count> length{};
    QChar kind;                // column 15: 'F', 'N', 'A', 'U' or 'E'
    int boldFrom = 0;          // columns boldFrom..boldTo in bold (0: none)
    int boldTo = 0;
    bool rightAligned = false; // column 1 right-aligned (usage units)
    // Views into the reply line (valid while it is): a property line's name number
    // (field 5), a main-unit line's owner key (field 3).
    QStringView heinum;
    QStringView eigandalykill;

    QStringView text() const { return QStringView(chars.data(), size); }
    QStringView cell(int col) const { return QStringView(chars.data() + start[col - 1], length[col - 1]); }
};

// Reads one reply line of 539 into row (every cell written anew) and adds what it
// carries to the totals. buildingOfficial: property rows show no class.
void readOverviewLine(QStringView line, bool buildingOfficial, OverviewRow &row, OverviewTotals &totals);
// The same for row r of a reply read once (its fields found as it was read).
void readOverviewLine(const korvall::ReplyRows &rows, int r, bool buildingOfficial, OverviewRow &row,
                      OverviewTotals &totals);

// The owner-kind letter (gEigandaTegundir) of an owner number's first character; a
// character that is not a digit counts as 0.
QString ownerKindLetter(QStringView eigandanr);

// The text and background colour of a row by its kind (column 15) and column 17.
struct RowColours
{
    QColor fore, back;
};
RowColours overviewRowColours(QStringView kind, QStringView col17);

// A number in a display pattern such as "##,###.0", "#,##0" or " ##,###.0": literal
// characters before the first digit sign kept, grouping when the pattern has a ",",
// as many decimals as digit signs after the ".", at least as many whole digits as
// "0"s before it (so 0 in "##,###,###" shows nothing). The user's decimal sign
// (gDecSign) and thousands sign (gDecSep).
QString formatNumber(double value, QStringView pattern);

// A number field of the server: "." or "," as the decimal point, blanks around it;
// false when it is no number (the empty field included).
bool readNumber(QStringView text, double *value);

} // namespace korvall::owners
