#pragma once
// The pending changes of the building table's grids, each kept to its grid and row:
// the column last changed in that row, or -1 for a change of the description and the
// registration-table date, which the structures row stores. A row nobody typed in has
// none, so leaving it stores nothing and asks nothing, whatever another grid or row
// holds. Beside them, the rows whose change a check refused and let go of (the marker
// cleared, the cursor kept in the cell, as the space sizes' and the shares' checks do, or
// let go on, as the ownership parts' number check does): what was typed stays in the
// row, not stored, until the row is stored, so that the road that reads over it or ends
// the window names it, and the keyboard leaving the row tells its refusal again.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace korvall {
class SpreadGrid;
}

namespace korvall::buildingtable {

class Breytingamerki
{
public:
    // The change of (grid, row): a column, -1, or 0 for none (which clears it).
    void merkja(const SpreadGrid *grid, int row, int dalkur);
    int dalkur(const SpreadGrid *grid, int row) const;
    // The rows of grid with a change, pending or refused, in order.
    QList<int> radir(const SpreadGrid *grid) const;
    // The change of (grid, row) was refused and let go of, told in words: the row holds
    // what was typed, not stored. Until stored() or the grid is filled again.
    void refused(const SpreadGrid *grid, int row, const QString &words);
    bool erHafnad(const SpreadGrid *grid, int row) const { return m_hafnad.contains({grid, row}); }
    // The words its refusal was told in.
    QString hofnun(const SpreadGrid *grid, int row) const { return m_hafnad.value({grid, row}); }
    // (grid, row) was stored (or its store was tried and told).
    void stored(const SpreadGrid *grid, int row);
    // A row taken out of the grid: the rows below move up with their changes.
    void rodEydd(const SpreadGrid *grid, int row);
    // The grid filled again from the server: it holds only stored values.
    void hreinsa(const SpreadGrid *grid);
    // Another part's table: nothing of the one before is pending.
    void hreinsaAllt();

private:
    QHash<QPair<const SpreadGrid *, int>, int> m_merki;
    QHash<QPair<const SpreadGrid *, int>, QString> m_hafnad;
};

} // namespace korvall::buildingtable
