// Row editing in the grids of frmNyRein: a changed cell marks the change, leaving a
// row checks and stores it, moving past the last cell stores the row and opens a new
// one, Alt+D deletes the current row on the server. The rules are in rowchecks.h, the
// records and requests in rowsaves.h and rowsdelete.h; this file applies them to the
// grids.
#include "frmnyrein.h"

#include "colors.h"
#include "dateedit.h"
#include "framhja.h"
#include "faerslur.h"
#include "messages.h"
#include "rowchecks.h"
#include "rowsaves.h"
#include "rowsdelete.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "tofludalkar.h"
#include "toflureitir.h"

#include <QTimer>

using korvall::SpreadGrid;
namespace bt = korvall::buildingtable;
using bt::framhja;
using bt::Grid;

namespace {

const QColor &rautt()
{
    static const QColor litur = korvall::standardColor(12);
    return litur;
}

const QColor &svart()
{
    static const QColor litur = korvall::standardColor(0);
    return litur;
}

// The columns a row's record is made of. The shared-ownership grid's hidden mark
// (its last column) gives no field.
int dalkar(Grid g)
{
    switch (g) {
    case Grid::Haed:
        return bt::HaedCol::Count;
    case Grid::Einingar:
        return bt::EinCol::Count;
    case Grid::Ath:
        return bt::AthCol::Count;
    case Grid::Mannv:
        return bt::MannvCol::Count;
    case Grid::Sumir:
        return bt::SumCol::Merki - 1;
    }
    return 0;
}

// A row's cells as its record takes them (numbers without their grouping).
QStringList holf(SpreadGrid *grid, int lina, int fjoldi)
{
    QStringList cells;
    cells.reserve(fjoldi);
    for (int d = 1; d <= fjoldi; ++d)
        cells << bt::faersluTexti(grid, d, lina);
    return cells;
}

// The heads of the columns, naming a refused cell as the user sees it.
QStringList hausar(SpreadGrid *grid, int fjoldi)
{
    QStringList h;
    h.reserve(fjoldi);
    for (int d = 1; d <= fjoldi; ++d)
        h << grid->headText(d);
    return h;
}

// Leaving the cell (col, row) of grid for (newCol, newRow): the checks, then the
// row's record stored and what the result does to the row.
void yfirgefa(frmNyRein *w, Grid g, SpreadGrid *grid, int col, int row, int newCol, int newRow, bool *cancel)
{
    if (row < 1 || row > grid->maxRows())
        return;
    // The focus leaving the grid stores a change typed in a grid; a change of the
    // description or the table date (-1) is theirs to ask about and save, and a grid
    // the focus merely passes through must not store its row in their place.
    if (newRow < 0 && w->faerslaBreytt() < 0)
        return;
    QStringList cells = holf(grid, row, dalkar(g));
    const bt::Akvordun a
        = bt::athugaBrottfor(g, bt::Brottfor{col, row, newCol, newRow, cancel && *cancel}, w->faerslaBreytt(), cells);
    if (a.raudurDalkur > 0)
        grid->setForeColor(a.raudurDalkur, row, rautt());
    if (!a.stada.isEmpty())
        SkrifaStodulinu(a.stada);
    if (a.haldaBendli && cancel)
        *cancel = true;
    // Cleared before the request: a box or a focus change during the save must not
    // store the row a second time.
    w->setFaerslaBreytt(a.merki);
    if (!a.vista)
        return;

    const QString landnr = w->landnr();
    const QString mhlnr = w->mhlnr();
    const QStringList h = hausar(grid, dalkar(g));
    QString linunumer;
    int nidurstada = -1;
    // A record refused for a field was told by the field's name: the row's own words
    // for a failed store do not take its place on the line.
    bool hafnad = false;
    switch (g) {
    case Grid::Haed: {
        const korvall::Payload faersla = bt::haedFaersla(cells, h);
        hafnad = faersla.isRefused();
        nidurstada = bt::skraHaed(faersla, landnr, mhlnr);
        break;
    }
    case Grid::Einingar: {
        const korvall::Payload faersla = bt::einingaFaersla(cells, h);
        hafnad = faersla.isRefused();
        grid->setText(bt::EinCol::Eign, row, cells.value(bt::EinCol::Eign - 1));
        nidurstada = bt::skraEiningar(bt::VISTA_RYMISSTAERD, faersla, landnr, mhlnr);
        break;
    }
    case Grid::Ath: {
        QStringList numerar;
        for (int r = 1; r <= grid->maxRows(); ++r)
            numerar << grid->text(bt::AthCol::Numer, r);
        // A line number put into the grid by code passes no cell check: its record's
        // field takes only a line number the comment's delete can reach again.
        linunumer = bt::athLinunumer(cells.value(bt::AthCol::Numer - 1), numerar);
        const korvall::Payload faersla = bt::athFaersla(linunumer, cells.value(bt::AthCol::Texti - 1));
        hafnad = faersla.isRefused();
        nidurstada = bt::skraAth(faersla, landnr, mhlnr);
        break;
    }
    case Grid::Mannv: {
        if (a.fyllaMatshluta) {
            cells[bt::MannvCol::Texti - 1] = QStringLiteral("Matshluti");
            grid->setText(bt::MannvCol::Texti, row, cells.at(bt::MannvCol::Texti - 1));
        }
        const korvall::Payload faersla = bt::mannvirkjaFaersla(cells, w->datSkranDags()->text(), h);
        hafnad = faersla.isRefused();
        nidurstada = bt::skraEiningar(bt::VISTA_STAERD, faersla, landnr, mhlnr);
        break;
    }
    case Grid::Sumir: {
        const korvall::Payload faersla = bt::tengiFaersla(cells, mhlnr, h);
        hafnad = faersla.isRefused();
        nidurstada = bt::skraTengi(faersla, landnr, mhlnr);
        break;
    }
    }

    bt::EftirVistun e = bt::eftirVistun(g, nidurstada);
    if (hafnad) {
        e.stada.clear();
        e.kodi = 0;
    }
    if (e.litur != bt::EftirVistun::Obreyttur) {
        const QColor &litur = e.litur == bt::EftirVistun::Svartur ? svart() : rautt();
        if (e.adeinsDalkur1)
            grid->setForeColor(1, row, litur);
        else
            grid->setRowForeColor(row, litur);
    }
    if (e.laestDalkur > 0)
        grid->setLocked(e.laestDalkur, row, true);
    if (e.skrifaNumer)
        grid->setText(bt::AthCol::Numer, row, linunumer);
    if (!e.stada.isEmpty())
        SkrifaStodulinu(e.stada);
    if (e.kodi != 0)
        SynaKodaskilabod(e.kodi);
    if (e.haldaBendli && cancel)
        *cancel = true;
    w->setFaerslaBreytt(0);
}


// Alt+D: the current row deleted on the server and taken out of the grid. maBreyta is
// the window's own test, not gMaBreytaGognum alone: a table opened for viewing gets
// the global back at its next activation and must still delete nothing.
// The row taken out, or 0.
int eyda(frmNyRein *w, bool maBreyta, Grid g, SpreadGrid *grid, int *key, Qt::KeyboardModifiers shift)
{
    if (!bt::erEydingarlykill(*key, shift, maBreyta ? 1 : 0))
        return 0;
    *key = 0;
    const int lina = grid->activeRow();
    if (lina < 1 || lina > grid->maxRows())
        return 0;
    if (!bt::eydaLinu(g, w->landnr(), w->mhlnr(), holf(grid, lina, dalkar(g))))
        return 0;
    grid->deleteRows(lina, 1);
    if (const int opna = bt::opnadEftirEydingu(g); opna > 0 && grid->maxRows() > 0)
        grid->setLocked(opna, grid->maxRows(), false);
    return lina;
}

} // namespace

// ---------------------------------------------------------------- floors

void frmNyRein::sprHaed_Change(int col, int row)
{
    merkjaBreytingu(sprHaed(), col, row);
}

void frmNyRein::sprHaed_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel)
{
    yfirgefa(this, Grid::Haed, sprHaed(), col, row, newCol, newRow, cancel);
}

void frmNyRein::sprHaed_Advance(bool forward)
{
    framhja(Grid::Haed, sprHaed(), m_faerslaBreytt, forward,
            [this](int col, int row, int newCol, int newRow, bool *cancel) {
                sprHaed_LeaveCell(col, row, newCol, newRow, cancel);
            });
}

void frmNyRein::sprHaed_KeyDown(int *key, Qt::KeyboardModifiers shift)
{
    if (const int lina = eyda(this, maBreytaGognum(), Grid::Haed, sprHaed(), key, shift))
        m_merki.rodEydd(sprHaed(), lina);
}

// ---------------------------------------------------------------- space sizes (element 0; the summary does nothing)

void frmNyRein::sprEiningar_Change(int index, int col, int row)
{
    if (index == 0)
        merkjaBreytingu(sprEiningar(0), col, row);
}

void frmNyRein::sprEiningar_LeaveCell(int index, int col, int row, int newCol, int newRow, bool *cancel)
{
    if (index == 0)
        yfirgefa(this, Grid::Einingar, sprEiningar(0), col, row, newCol, newRow, cancel);
}

void frmNyRein::sprEiningar_Advance(int index, bool forward)
{
    if (index != 0)
        return;
    framhja(Grid::Einingar, sprEiningar(0), m_faerslaBreytt, forward,
            [this](int col, int row, int newCol, int newRow, bool *cancel) {
                sprEiningar_LeaveCell(0, col, row, newCol, newRow, cancel);
            });
}

void frmNyRein::sprEiningar_KeyDown(int index, int *key, Qt::KeyboardModifiers shift)
{
    if (index != 0)
        return;
    if (const int lina = eyda(this, maBreytaGognum(), Grid::Einingar, sprEiningar(0), key, shift))
        m_merki.rodEydd(sprEiningar(0), lina);
}

// ---------------------------------------------------------------- comments

void frmNyRein::sprAth_Change(int col, int row)
{
    merkjaBreytingu(sprAth(), col, row);
}

void frmNyRein::sprAth_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel)
{
    yfirgefa(this, Grid::Ath, sprAth(), col, row, newCol, newRow, cancel);
}

void frmNyRein::sprAth_Advance(bool forward)
{
    framhja(Grid::Ath, sprAth(), m_faerslaBreytt, forward,
            [this](int col, int row, int newCol, int newRow, bool *cancel) {
                sprAth_LeaveCell(col, row, newCol, newRow, cancel);
            });
}

void frmNyRein::sprAth_KeyDown(int *key, Qt::KeyboardModifiers shift)
{
    if (const int lina = eyda(this, maBreytaGognum(), Grid::Ath, sprAth(), key, shift))
        m_merki.rodEydd(sprAth(), lina);
}

// ---------------------------------------------------------------- structures

void frmNyRein::sprMannv_Change(int col, int row)
{
    merkjaBreytingu(sprMannv(), col, row);
}

void frmNyRein::sprMannv_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel)
{
    yfirgefa(this, Grid::Mannv, sprMannv(), col, row, newCol, newRow, cancel);
}

void frmNyRein::sprMannv_Advance(bool forward)
{
    framhja(Grid::Mannv, sprMannv(), m_faerslaBreytt, forward,
            [this](int col, int row, int newCol, int newRow, bool *cancel) {
                sprMannv_LeaveCell(col, row, newCol, newRow, cancel);
            });
}

void frmNyRein::sprMannv_KeyDown(int *key, Qt::KeyboardModifiers shift)
{
    if (const int lina = eyda(this, maBreytaGognum(), Grid::Mannv, sprMannv(), key, shift))
        m_merki.rodEydd(sprMannv(), lina);
}

// ---------------------------------------------------------------- shared ownership of some

void frmNyRein::sprSumir_Change(int col, int row)
{
    merkjaBreytingu(sprSumir(), col, row);
}

void frmNyRein::sprSumir_LeaveCell(int col, int row, int newCol, int newRow, bool *cancel)
{
    yfirgefa(this, Grid::Sumir, sprSumir(), col, row, newCol, newRow, cancel);
}

void frmNyRein::sprSumir_Advance(bool forward)
{
    framhja(Grid::Sumir, sprSumir(), m_faerslaBreytt, forward,
            [this](int col, int row, int newCol, int newRow, bool *cancel) {
                sprSumir_LeaveCell(col, row, newCol, newRow, cancel);
            });
}

void frmNyRein::sprSumir_KeyDown(int *key, Qt::KeyboardModifiers shift)
{
    if (const int lina = eyda(this, maBreytaGognum(), Grid::Sumir, sprSumir(), key, shift))
        m_merki.rodEydd(sprSumir(), lina);
}
