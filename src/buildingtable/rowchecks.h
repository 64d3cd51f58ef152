#pragma once
// The rules of the building registration table's grids as decisions the window
// applies, without the window: what leaving a cell does (which cell turns red, what the
// status line says, whether the cursor stays, whether the row is saved), what a save's
// result does to the row, when moving past the last cell saves and adds a row, and
// which key deletes. The window holds the grids and its change mark (gFaerslaBreytt);
// the records and requests are in rowsaves.h, the deletes in rowsdelete.h.
#include "tofludalkar.h"

#include <QString>
#include <QStringList>
#include <Qt>
#include <optional>

namespace korvall::buildingtable {

// A departure from a cell: the cell left and the cell entered (columns and rows from
// 1), and the cancel flag as it stands on entry (the callers of other windows pass 0).
struct Brottfor
{
    int dalkur = 0;
    int lina = 0;
    int nyrDalkur = 0;
    int nyLina = 0;
    bool haett = false;
};

// What leaving a cell does before any request.
struct Akvordun
{
    int raudurDalkur = 0;      // column of the cell left to turn light red; 0 none
    QString stada;             // status-line text; empty: the status line is not touched
    bool haldaBendli = false;  // set the cancel flag: the cursor stays in the cell left
    int merki = 0;             // the window's change mark from now on
    bool fyllaMatshluta = false; // structures: column 1 of row 1 becomes "Matshluti" first
    bool vista = false;        // build the row's record and save it; the marker is 0 after
    int dalkur = 0;            // the column a refusing check is about (its key cell); 0 none
};

// The checks of a departure from a row of grid g. merki: the window's change mark now; cells:
// the texts of the row left, from column 1.
Akvordun athugaBrottfor(Grid g, const Brottfor &b, int merki, const QStringList &cells);

// What a save's result does to the row. The marker is 0 after every attempt.
struct EftirVistun
{
    enum Litur { Obreyttur, Svartur, Raudur };
    Litur litur = Obreyttur;  // text colour of the row (of column 1 alone in comments)
    bool adeinsDalkur1 = false;
    int laestDalkur = 0;      // column of the row to lock; 0 none
    QString stada;            // status-line text; empty none
    int kodi = 0;             // status message by code (SynaKodaskilabod); 0 none
    bool haldaBendli = false; // set the cancel flag
    bool skrifaNumer = false; // comments: the line number sent goes into column 2
};

// nidurstada: the saver's result (rowsaves.h).
EftirVistun eftirVistun(Grid g, int nidurstada);

// Moving past the last cell of the last row: with a change pending and a forward move,
// the departure to run through the row-leave handler (cancel flag 0), then a new last
// row (not in the structures grid) with the cursor in its first entry column. Nothing
// without a change, whatever the outcome of the save.
struct FramhjaSidasta
{
    std::optional<Brottfor> brottfor;
    bool nyLina = false;
    int dalkur = 0; // the new row's first entry column
};
FramhjaSidasta framhjaSidasta(Grid g, int dalkur, int lina, int linufjoldi, bool afram, int merki);

// Whether a key press deletes the current row: D with Alt alone, while data may be
// changed (gMaBreytaGognum).
bool erEydingarlykill(int lykill, Qt::KeyboardModifiers hnappar, int maBreytaGognum);

// The column of the new last row that a delete opens again (the key a new row is
// typed into); 0 none.
int opnadEftirEydingu(Grid g);

} // namespace korvall::buildingtable
