#pragma once
// Past the last cell of a building-table grid: the row stored as leaving it would
// (brottfor, a row-leave handler), then a new last row with the cursor on its first
// cell, or on the column given. Shared by the handlers of every grid of the window.
#include "rowchecks.h"
#include "spreadgrid.h"

#include <QTimer>

namespace korvall::buildingtable {

// merki: the window's change mark as the move is made.
template <typename Fara>
void framhja(Grid g, SpreadGrid *grid, int merki, bool afram, Fara brottfor, int fyrstiDalkur = 0)
{
    const FramhjaSidasta f = framhjaSidasta(g, grid->activeCol(), grid->activeRow(), grid->maxRows(), afram, merki);
    if (f.brottfor) {
        bool haett = false;
        brottfor(f.brottfor->dalkur, f.brottfor->lina, f.brottfor->nyrDalkur, f.brottfor->nyLina, &haett);
    }
    if (!f.nyLina)
        return;
    const int lina = grid->maxRows() + 1;
    grid->setMaxRows(lina);
    // The grid puts its cursor back on the cell the key left once this returns.
    const int dalkur = fyrstiDalkur > 0 ? fyrstiDalkur : f.dalkur;
    const bool vinstri = g == Grid::Einingar;
    QTimer::singleShot(0, grid, [grid, dalkur, lina, vinstri] {
        if (lina > grid->maxRows())
            return;
        grid->setActiveCell(dalkur, lina);
        if (vinstri)
            grid->setLeftCol(1);
    });
}

} // namespace korvall::buildingtable
