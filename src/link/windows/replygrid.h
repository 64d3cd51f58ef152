#pragma once
// The one road from a list's reply to its grid: the reply read once (ReplyRows), each
// row's cells written as strings over the reply's text arena, its colours and hidden
// mark decided in the same pass, and the rows put in the grid in one batch. A list
// says only what is its own: which field goes to which column, how a cell is shown,
// how a row is coloured or hidden.
#include "replyrows.h"
#include "spreadgrid.h"
#include "spreadgridmodel.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <algorithm>

namespace korvall {

// What a list decides of one row besides its cells (invalid colours: not set).
struct ReplyRowLook
{
    QColor fore;
    QColor back;
    bool hidden = false;
};

// A cell's text over the reply's arena (no copy; null when empty).
inline QString replyCell(QStringView v)
{
    return ReplyRows::text(v);
}

// Fills the grid from rows from..to of the reply (all rows by default), replacing the
// grid's rows: the grid is emptied as setMaxRows(0) empties it (column settings stay),
// then fill(r, cells, look) writes reply row r into cells (column c at cells[c - 1])
// and look, blankRows empty rows follow them (a list's row for a new entry), and the
// rows go in at once, the grid keeping the reply's arena while it holds them. The
// number of reply rows put in.
template <typename Fill>
int fillGridFromReply(SpreadGrid *grid, const ReplyRows &rows, Fill &&fill, int from = 1, int to = -1,
                      int blankRows = 0)
{
    if (to < 0 || to > rows.count())
        to = rows.count();
    SpreadGridModel::RowBlock block = grid->gridModel()->takeRows();
    block.reserveRows(std::max(0, to - from + 1) + std::max(0, blankRows));
    block.keepTextsAlive(rows.arena());
    for (int r = from; r <= to; ++r) {
        QString *cells = block.addRow();
        ReplyRowLook look;
        fill(r, cells, look);
        const int at = block.rows();
        if (look.fore.isValid())
            block.setRowForeColor(at, look.fore);
        if (look.back.isValid())
            block.setRowBackColor(at, look.back);
        if (look.hidden)
            block.setRowHidden(at, true);
    }
    const int n = block.rows();
    for (int k = 0; k < blankRows; ++k)
        block.addRow();
    grid->appendRows(std::move(block));
    return n;
}

} // namespace korvall
