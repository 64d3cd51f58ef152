/*
 * Opens a valuation unit with given link units and reads or clicks their grid; openWith must come
 * first, since it sets the grid pointer.
 */
#include "linkunitfixture.h"

#include "notandarettindi.h"
#include "spreadgrid.h"

#include <QTest>

namespace linkunit {

QString unitLine(const QString &mhl, const QString &haed, const QString &eining, const QString &texti)
{
    return mhl + haed + eining + texti;
}

void LinkUnits::SetUp()
{
    ValuationUnit::SetUp();
    Notandarettindi.STADFESTA_MANNVIRKI = -1;
}

void LinkUnits::openWith(const QStringList &lines)
{
    server.on(176, kFnum).reply(lines);
    open();
    grid = c<korvall::SpreadGrid>("EinSpread");
    server.clearLog();
}

QStringList LinkUnits::rows(int n) const
{
    QStringList out;
    for (int r = 1; r <= n; ++r)
        out << grid->text(1, r) + QLatin1Char('|') + grid->text(2, r);
    return out;
}

void LinkUnits::clickCell(int col, int row)
{
    // The model counts from 0, the grid from 1: column 2, row 3 is index(2, 1). Scrolling comes
    // first because cellRect depends on it.
    grid->scrollTo(grid->model()->index(row - 1, col - 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, row).center());
}

} // namespace linkunit
