#pragma once
// The rules of the usage-unit window's line grids, apart from the window: what leaving
// a cell of sprVNot, sprBMat or sprBSkod does to the cell and the cursor, how a line
// is completed and turned into its record, and where the cursor goes past locked
// cells. The window's line handlers (frmbrein_lines.cpp) apply them and send the
// records through linurbeidnir.h.
//
// Every record is built field by field: a ";" or a line break in a key cell (the
// floor-unit key, a number, a mark, a date) refuses the record under the column's
// caption, and the free texts (usage text, remark) are cleaned; either would
// otherwise shift every later field, the acting user's number included.
#include "payload.h"

#include <QList>
#include <QPoint>
#include <QString>

namespace korvall {
class SpreadGrid;
class SpreadGridModel;
} // namespace korvall

namespace korvall::usageunits {

// Columns of the inspection grid sprBSkod that the rules name. The unit's key is
// column 1 in both layouts; the inspection date is column 6 in the general layout
// and 7 in the garage layout ("B"), whose column 6 is the year built.
enum Skod { SK_RYMI = 1, SK_DAGS = 6, SK_DAGS_B = 7, SK_FYRSTI_SENDUR = 6, SK_DALKAR = 17 };

// The mark tests: true when the text (one character of a cell) is not allowed. The
// empty text and one blank pass every one of them.
bool ErOgiltTvigildi(const QString &t); // "0", "1"
bool ErOgiltAstand(const QString &t);   // "A", "B", "C"
bool ErOgiltAstandD(const QString &t);  // "A" to "D"
bool ErOgildGaedi(const QString &t);    // "0" to "3", "+", "-"

// What leaving a cell does, decided by the rules below (the line's changed mark set).
struct Brottfor
{
    QList<int> kodar;          // status messages by code (SynaKodaskilabod), in order
    QString stada;             // a text written straight to the status line
    bool haett = false;        // cancel: the cursor stays in the cell left
    bool gefaUpp = false;      // an empty new line left for another row: mark cleared, nothing saved
    bool notkunartexti = false; // column 5 is to get the text of the usage code (171)
};

// -- The number fields of the lines ----------------------------------------------------

// The declared field a column of a line's record is (the usage-unit grid sprVNot for
// 421 kind "0", the valuation-data grid sprBMat for kind "1", the inspection grid
// sprBSkod in its garage layout (bilskur) or the general one for 590 and 587); null for
// a column sent as a key or a free text. The grids' number columns take the forms of
// these fields.
const korvall::RecordField *notaeiningarreitur(int col);
const korvall::RecordField *matsreitur(int col);
const korvall::RecordField *skodunarreitur(int col, bool bilskur);

// -- Usage-unit lines (sprVNot) ----------------------------------------------------

// The tests of the cell left. Columns 14 to 16 are filled here as the rules say
// (method letter "E" or "F" for column 14).
Brottfor profaNotaeiningarreit(SpreadGridModel &g, int col, int row, int newRow, QChar adferd);

// A floor-unit value in the line's form: four characters, the last three digits.
bool erRymi(const QString &value);
// Whether another line above the first line without a floor-unit holds value.
bool erRymiTvitekid(const SpreadGridModel &g, int row, const QString &value);

// Completes a line for its save: a blank or zero soil or floor factor (15, 16) is one
// (a factor never visited would otherwise zero the division units), a blank link
// count (17) is 0, and the division units (18) are the product of area, weight and
// the two factors. False, nothing changed, when the line has no floor-unit.
bool fullgeraNotaeiningu(SpreadGridModel &g, int row);

// The line's record for 421 kind "0": the values of columns 1 to 18 and the building
// year, each followed by ";", the numbers and the year in their declared forms (a
// value out of its form, typed, pasted, loaded or computed, refuses the line by its
// column's caption).
korvall::Payload notaeiningarfaersla(const SpreadGridModel &g, int row, const QString &byggar);

// -- Valuation-data lines (sprBMat) --------------------------------------------------

// The tests of the cell left: the approval mark (104) and the dates' values made
// whole from today's date.
Brottfor profaMatsreit(SpreadGridModel &g, int col, int row);

// The text of 421 kind "1": the floor-unit value, the texts of columns 6 to 25 as the
// cells show them and the method letter, each followed by ";", the counts, the year,
// the correction and the values in their declared forms.
korvall::Payload matsfaersla(const SpreadGridModel &g, int row, QChar adferd);

// -- Inspection lines (sprBSkod) -------------------------------------------------------

// The tests of the cell left in the garage layout (bilskur) or the general one. The
// general layout's sanitary fittings (16, "999XU") are tested place by place as the
// mask has them: digits, a quality mark, a condition letter; its electrical
// installation (17) is a quality mark.
Brottfor profaSkodunarreit(SpreadGridModel &g, int col, int row, bool bilskur);

// An inspection line without a date is saved as inspected on 1 January 1970.
void fullgeraSkodun(SpreadGridModel &g, int row, bool bilskur);

// The text of 587 or 590: the floor-unit value and the texts of columns 6 to 17, each
// followed by ";", named by the captions of the garage layout (bilskur) or the general;
// the class, the year and the date in their declared forms.
korvall::Payload skodunarfaersla(const SpreadGridModel &g, int row, bool bilskur);

// -- Locked cells ------------------------------------------------------------------------

// Where a move from (col,row) to (newCol,newRow) ends: a move right or to another row
// onto a locked (or hidden) cell goes on to the right, from the end of a row to the
// row after newRow (row 1 after the last row). The search ends on a cell of the grid:
// when it finds no open cell it is (newCol,newRow).
QPoint naestiOlaestiReitur(const SpreadGridModel &g, int col, int row, int newCol, int newRow);

// Puts the cursor there: at once when it stands on (newCol,newRow), else once the
// user's move under way has brought it there.
void SleppaLaestumReitum(SpreadGrid *grid, int col, int row, int newCol, int newRow);

// -- Cells of the records ------------------------------------------------------------------

// The first number of a cell read with a decimal comma or point (0 when none).
double lesaTolu(const QString &text);

} // namespace korvall::usageunits
