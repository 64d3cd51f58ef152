#pragma once
// Link units in the valuation-unit window against the fake server: the unit 01 02 03
// (number 2001234) opened from the hub with the link units the test gives, by a user
// who may link units.
#include "valuationunitfixture.h"

#include <QStringList>

namespace korvall {
class SpreadGrid;
}

namespace linkunit {

using valuationunit::kFnum;

// A reply line of 176 or 177: part, floor and unit, then the text.
QString unitLine(const QString &mhl, const QString &haed, const QString &eining, const QString &texti);

class LinkUnits : public valuationunit::ValuationUnit
{
protected:
    void SetUp() override;

    // Opens the unit from the hub, its link units (176) answered with lines; the
    // request log starts empty after it.
    void openWith(const QStringList &lines);
    // Columns 1 and 2 of rows 1..n of the window's grid, "designation|text".
    QStringList rows(int n) const;
    // Clicks a cell of the grid as the user does (scrolled into view first).
    void clickCell(int col, int row);

    korvall::SpreadGrid *grid = nullptr;
};

} // namespace linkunit
