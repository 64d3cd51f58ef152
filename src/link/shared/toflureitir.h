#pragma once
// The number fields of the building table's records, each declared once with its form:
// the grids' number columns (named by their headings) and the description's counts and
// year. The rows' records send each by its form (rowsaves.h), and the grids' columns and
// the description's fields of both table windows are built from the same declaration
// (tofluutlit.h), so that what a cell or a field takes and what its request sends are
// one rule.
#include "fieldform.h"

#include <QString>

namespace korvall {
class SpreadGrid;
}

namespace korvall::buildingtable {

// The grids whose rows a request stores.
enum class Rodir {
    Haed,     // sprHaed, 613
    Einingar, // sprEiningar(0), 614
    Ath,      // sprAth, 617
    Mannv,    // sprMannv, 713
    Sumir,    // sprSumir, 615
    Eignir,   // sprEignir, 616
    Rlys,     // sprRlys, 419
};

// The field column dalkur (from 1) of grid g feeds in its record; nullptr for a column
// that holds no number (a text, a list, a mask with letters, a hidden mark).
const korvall::RecordField *dalkreitur(Rodir g, int dalkur);

// The description's fields that take a number (418), by control name: "txtIFjhaed",
// "txtIFjkjal", "txtIFjser", "txtIFjib", "txtILyftur", "txtPByggar".
const korvall::RecordField &lysingarreitur(const QString &stjorn);

// A cell's text as its row's record takes it: a number without the grouping the cell
// shows ("1.010,0" goes as "1010,0", with the decimal sign the cell shows), anything
// else as the cell shows it. A number cell holding what is no number (put there by code
// or a workbook) gives that as it stands, for the record to refuse by the column's name.
QString faersluTexti(const korvall::SpreadGrid *grid, int dalkur, int rod);

} // namespace korvall::buildingtable
