// The right button on the usage-unit grid: a click opens the usage unit's menu; a
// drag from column 2 merges a usage unit into another (544) or puts a valuation unit
// under another usage unit (543); the grid scrolls while the pointer is on its top
// or its last shown row.
#include "frmfasteignnotaein.h"
#include "ui_frmfasteignnotaein.h"

#include "faerslur.h"
#include "frame.h"
#include "lookups.h"
#include "msgbox.h"
#include "notkunareiningabeidnir.h"
#include "spreadgrid.h"
#include "synjunarkodi.h"
#include "useraction.h"

#include <QMenu>

using korvall::SpreadGrid;
namespace nk = korvall::properties::notkun;

void FrmFasteignNotaein::tengjaDrag()
{
    SpreadGrid *grid = ui->vaSpread2;
    connect(grid, &SpreadGrid::rightButtonDown, this,
            [this](int col, int row, const QPoint &) { vaSpread2_RightButtonDown(col, row); });
    connect(grid, &SpreadGrid::rightButtonUp, this, &FrmFasteignNotaein::vaSpread2_RightButtonUp);
    connect(grid, &SpreadGrid::dragOver, this, [this, grid](SpreadGrid *fra, int, int row) {
        if (fra == grid)
            vaSpread2_DragOver(row);
    });
    connect(grid, &SpreadGrid::dropped, this, [this, grid](SpreadGrid *fra, int, int row) {
        if (fra == grid)
            vaSpread2_DragDrop(row);
    });
}

void FrmFasteignNotaein::vaSpread2_RightButtonDown(int col, int row)
{
    SmelltLina = row;
    DragFraLina = 0;
    // A press on the heads has no cell to become current, and the heads end no drag.
    if (row < 1)
        return;
    SpreadGrid *grid = ui->vaSpread2;
    grid->setActiveCell(col, row);
    if (col == nk::Notnum) {
        DragFraLina = row;
        grid->beginDrag();
    }
}

void FrmFasteignNotaein::vaSpread2_RightButtonUp(int, int row, const QPoint &viewportPos)
{
    SpreadGrid *grid = ui->vaSpread2;
    if (row > 0 && grid->activeRow() == row && !grid->text(nk::Notnum, row).isEmpty())
        opnaValmynd(row, grid->viewport()->mapToGlobal(viewportPos));
}

void FrmFasteignNotaein::opnaValmynd(int row, const QPoint &globalPos)
{
    m_valmyndLina = row;
    m_mnunotaval->popup(globalPos);
}

void FrmFasteignNotaein::vaSpread2_DragOver(int row)
{
    if (row != DragFraLina)
        ++SmelltLina;
    SpreadGrid *grid = ui->vaSpread2;
    if (row > 0 && row <= grid->topRow()) {
        int efst = row - 1;
        while (efst >= 2 && grid->isRowHidden(efst))
            --efst;
        if (efst >= 1)
            grid->setTopRow(efst);
    } else if (row > 0 && row < grid->maxRows() && row >= grid->bottomRow()) {
        // One shown row down.
        int efst = grid->topRow() + 1;
        while (efst <= grid->maxRows() && grid->isRowHidden(efst))
            ++efst;
        if (efst <= grid->maxRows())
            grid->setTopRow(efst);
    }
}

void FrmFasteignNotaein::vaSpread2_DragDrop(int row)
{
    if (row < 1)
        return;
    SpreadGrid *grid = ui->vaSpread2;
    const int fra = DragFraLina;
    Linur allar = linur();
    const nk::Slepping hvad = nk::sleppa(allar, fra, row, SmelltLina);
    if (row == fra) {
        if (hvad == nk::Slepping::Valmynd)
            opnaValmynd(row, grid->viewport()->mapToGlobal(grid->cellRect(nk::Notnum, row).center()));
        return;
    }
    grid->setActiveCell(nk::Notnum, row);
    if (hvad == nk::Slepping::Sameina) {
        const Lina &s = allar[fra - 1];
        const Lina &d = allar[row - 1];
        if (SynaSkilabod(QStringLiteral("Sameina notkunareiningu ") + s[nk::Notnum] + QStringLiteral(" við ")
                             + d[nk::Notnum],
                         4)
            != 6)
            return;
        SameinaNotkunareiningar(s[nk::Noteinnr], d[nk::Noteinnr]);
        // The server has joined (or not) the units and counted their areas: read it all.
        saekjaGognin();
    } else if (hvad == nk::Slepping::Faera) {
        const Lina &s = allar[fra - 1];
        const Lina &d = allar[row - 1];
        if (SynaSkilabod(QStringLiteral("setja matseiningu ") + s[nk::Matseining] + QLatin1Char('-') + s[nk::Merking]
                             + QLatin1Char('-') + s[nk::Lysing] + QStringLiteral(" undir ") + d[nk::Notnum],
                         4)
            != 6)
            return;
        if (!SetjaUndirNotkunareiningu(s[nk::Matseining], d[nk::Noteinnr]))
            return;
        nk::faera(allar, fra, row, [](const QString &heinum) { return FaHeiti(heinum); });
        skrifa(allar);
    }
}

void FrmFasteignNotaein::SameinaNotkunareiningar(const QString &fra, const QString &i)
{
    const korvall::Payload texti = nk::sameinaTexti(fra, i);
    // A refused field was named already; one held back by an earlier refusal never went
    // out, and that refusal was told.
    if (SendaBeidni(nk::SAMEINA_NOTKUNAREININGAR, texti, gListaflagg) != 0 && !texti.isRefused()
        && !korvall::useraction::lastBlocked())
        SynaSkilabod(QStringLiteral("Tókst ekki að sameina notkunareiningu ") + fra + QStringLiteral(" við ") + i
                         + QStringLiteral("  ") + korvall::properties::synjunarkodi(),
                     48);
}

bool FrmFasteignNotaein::SetjaUndirNotkunareiningu(const QString &matseining, const QString &notkunareining)
{
    const korvall::Payload texti = nk::setjaUndirTexti(notkunareining, matseining);
    if (SendaBeidni(nk::SETJA_UNDIR_NOTKUNAREININGU, texti, gListaflagg) == 0)
        return true;
    // A refused field was named already; one held back by an earlier refusal never went
    // out, and that refusal was told.
    if (texti.isRefused() || korvall::useraction::lastBlocked())
        return false;
    SynaSkilabod(QStringLiteral("Tókst ekki að tengja matseiningu við notkunareiningu ")
                     + korvall::properties::synjunarkodi(),
                 0);
    return false;
}
