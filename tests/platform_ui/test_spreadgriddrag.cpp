// A right-button drag within one grid, as a window that moves its own rows uses it:
// every move reports the row under the pointer, the release drops on the grid itself;
// and the last shown row, where such a drag scrolls.
#include "spreadgrid.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace korvall;

namespace {

class GridDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.resize(300, 200);
        grid.setMaxCols(3);
        grid.setMaxRows(40);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QPoint at(int col, int row) const { return grid.cellRect(col, row).center(); }
    // The row at the foot of the viewport.
    int rowAtFoot() const { return grid.rowAt(grid.viewport()->height() - 1) + 1; }

    SpreadGrid grid;
};

TEST_F(GridDrag, TheLastShownRowFollowsTheScrollAndEndsAtTheLastRow)
{
    const int first = grid.bottomRow();
    EXPECT_EQ(first, rowAtFoot());
    EXPECT_GT(first, 3);
    EXPECT_LT(first, 40);
    grid.setTopRow(10);
    EXPECT_EQ(grid.bottomRow(), first + 9);
    // Rows that end above the foot: the last row.
    grid.setMaxRows(3);
    EXPECT_EQ(grid.bottomRow(), 3);
}

TEST_F(GridDrag, ADragWithinTheGridReportsEachRowAndDropsOnItself)
{
    QObject::connect(&grid, &SpreadGrid::rightButtonDown, &grid, [this](int col, int, const QPoint &) {
        if (col == 2)
            grid.beginDrag();
    });
    QList<int> over;
    QObject::connect(&grid, &SpreadGrid::dragOver, &grid, [&](SpreadGrid *src, int, int row) {
        EXPECT_EQ(src, &grid);
        over << row;
    });
    QList<QList<int>> drops;
    QObject::connect(&grid, &SpreadGrid::dropped, &grid,
                     [&](SpreadGrid *src, int col, int row) { drops.append({src == &grid, col, row}); });
    int ups = 0;
    QObject::connect(&grid, &SpreadGrid::rightButtonUp, &grid, [&] { ++ups; });

    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, at(2, 2));
    ASSERT_TRUE(grid.isDragging());
    QTest::mouseMove(grid.viewport(), at(3, 4));
    QTest::mouseMove(grid.viewport(), at(1, 2));
    QTest::mouseRelease(grid.viewport(), Qt::RightButton, {}, at(3, 5));
    EXPECT_EQ(over, (QList<int>{4, 2}));
    EXPECT_EQ(drops, (QList<QList<int>>{{1, 3, 5}}));
    EXPECT_EQ(ups, 0);
    EXPECT_FALSE(grid.isDragging());
}

} // namespace
