// Rows put into the grid in bulk (long lists): what the grid and its view then hold
// and report.
#include "colors.h"
#include "spreadgrid.h"
#include "textarena.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace korvall;

namespace {

class BulkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.resize(400, 300);
        grid.setMaxCols(3);
        grid.setMaxRows(2);
        grid.setText(1, 1, "a1");
        grid.setText(1, 2, "a2");
        grid.show();
    }
    // A block of rows "<tag>1", "<tag>2", ... in column 1 and the row number in column 3.
    static SpreadGridModel::RowBlock rows(int count, const QString &tag, int cols = 3)
    {
        SpreadGridModel::RowBlock block(cols);
        for (int r = 1; r <= count; ++r) {
            QString *cells = block.addRow();
            cells[0] = tag + QString::number(r);
            if (cols >= 3)
                cells[2] = QString::number(r);
        }
        return block;
    }
    SpreadGrid grid;
};

} // namespace

TEST_F(BulkTest, RowsGoAfterTheLastRowWithTheirMarksInOneInsertion)
{
    grid.setRowHidden(2, true);
    SpreadGridModel::RowBlock block = rows(3, "b");
    block.setRowForeColor(1, standardColor(12));
    block.setRowBackColor(2, standardColor(14));
    block.setRowHidden(3, true);
    SpreadGridModel *model = grid.gridModel();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);

    grid.appendRows(std::move(block));

    ASSERT_EQ(grid.maxRows(), 5);
    EXPECT_EQ(grid.text(1, 1), "a1");
    EXPECT_EQ(grid.text(1, 3), "b1");
    EXPECT_EQ(grid.text(1, 5), "b3");
    EXPECT_EQ(grid.text(3, 4), "2");
    EXPECT_EQ(grid.text(2, 4), "");
    EXPECT_EQ(grid.foreColor(2, 3), standardColor(12));
    EXPECT_FALSE(grid.backColor(2, 3).isValid());
    EXPECT_EQ(grid.backColor(1, 4), standardColor(14));
    // Hidden rows, old and new, in the grid and in its view.
    EXPECT_TRUE(grid.isRowHidden(2));
    EXPECT_TRUE(grid.QTableView::isRowHidden(1));
    EXPECT_TRUE(grid.isRowHidden(5));
    EXPECT_TRUE(grid.QTableView::isRowHidden(4));
    EXPECT_FALSE(grid.QTableView::isRowHidden(2));
    // The rows below a hidden one take its place.
    EXPECT_EQ(grid.rowViewportPosition(2) - grid.rowViewportPosition(0), grid.rowHeight(0));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 2);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 4);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(reset.count(), 0);
    // The rows behave as any others afterwards.
    grid.setValue(1, 3, "changed");
    grid.sort({SortKey{3, false}});
    EXPECT_EQ(grid.text(1, 1), "b3");
}

// Bold cells and cell formats marked in the block come with their rows, in the same one
// insertion: nothing is changed afterwards, so a grid filled with painting off has
// nothing to repaint for them.
TEST_F(BulkTest, CellMarksComeWithTheirRows)
{
    CellFormat right = grid.gridModel()->format(1, 1);
    right.align = Qt::AlignRight | Qt::AlignVCenter;
    CellFormat number = CellFormat::number(2, 0, 100);
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "into an empty grid" : "after the grid's rows");
        SpreadGridModel::RowBlock block = empty ? grid.gridModel()->takeRows() : SpreadGridModel::RowBlock(3);
        const int before = grid.maxRows();
        for (int r = 1; r <= 3; ++r)
            block.addRow()[0] = "m" + QString::number(r);
        block.setBold(1, 1);
        block.setBold(1, 3);
        block.setBold(3, 2);
        block.setBold(2, 2, 9); // a run of cells, cut at the last column
        block.setCellFormat(2, 1, right);
        block.setCellFormat(3, 1, right);
        block.setCellFormat(3, 3, number);
        grid.setRedraw(false);
        QSignalSpy changed(grid.gridModel(), &QAbstractItemModel::dataChanged);
        grid.appendRows(std::move(block));
        grid.setRedraw(true);
        EXPECT_EQ(changed.count(), 0);

        ASSERT_EQ(grid.maxRows(), before + 3);
        const auto row = [&](int r) { return before + r; };
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                EXPECT_EQ(grid.isBold(c, row(r)), (r == 1 && c != 2) || (r == 2 && c >= 2) || (r == 3 && c == 2))
                    << r << "," << c;
        EXPECT_FALSE(grid.gridModel()->format(1, row(1)).align & Qt::AlignRight);
        EXPECT_TRUE(grid.gridModel()->format(1, row(2)).align & Qt::AlignRight);
        EXPECT_TRUE(grid.gridModel()->format(1, row(3)).align & Qt::AlignRight);
        EXPECT_EQ(grid.gridModel()->format(3, row(3)).kind, CellKind::Number);
        EXPECT_EQ(grid.gridModel()->format(3, row(2)).kind, grid.gridModel()->format(3, row(1)).kind);
        EXPECT_EQ(grid.text(1, row(2)), "m2");
    }
    // Rows of another width keep their marks where the grid has their columns.
    SpreadGridModel::RowBlock wide(5);
    wide.addRow()[0] = "w";
    wide.setBold(1, 2);
    wide.setBold(1, 5);
    wide.setCellFormat(1, 4, right);
    grid.appendRows(std::move(wide));
    EXPECT_TRUE(grid.isBold(2, grid.maxRows()));
    EXPECT_FALSE(grid.isBold(3, grid.maxRows()));
    // The marks go with the rows when the grid is filled afresh.
    SpreadGridModel::RowBlock again = grid.gridModel()->takeRows();
    again.addRow()[0] = "x";
    grid.appendRows(std::move(again));
    EXPECT_FALSE(grid.isBold(1, 1));
    EXPECT_FALSE(grid.gridModel()->format(1, 1).align & Qt::AlignRight);
}

// A long list marks each row as it comes: its bold cells, a format taken by its number
// and both colours as rgb values. The rows then hold exactly what the marks given one by
// one (setBold after all rows, setCellFormat with the format, the colours as QColor)
// give them, into an empty grid, after its rows, and at another width.
TEST_F(BulkTest, RowsMarkedAsTheyComeHoldWhatMarksGivenAfterwardsGive)
{
    CellFormat right = grid.gridModel()->format(1, 1);
    right.align = Qt::AlignRight | Qt::AlignVCenter;
    const QColor fore = standardColor(12), back = standardColor(14);
    struct Case
    {
        const char *name;
        bool empty;
        int cols;
    };
    for (const Case &c : {Case{"into an empty grid", true, 3}, Case{"after the grid's rows", false, 3},
                          Case{"rows of another width", false, 5}}) {
        SCOPED_TRACE(c.name);
        SpreadGrid other;
        for (SpreadGrid *g : {&grid, &other}) {
            g->setMaxCols(3);
            g->setMaxRows(0);
            g->setMaxRows(2);
            g->setText(1, 1, "a1");
            g->setBold(2, 2, true);
        }
        const auto fresh = [&](SpreadGrid &g) {
            return c.empty ? g.gridModel()->takeRows() : SpreadGridModel::RowBlock(c.cols);
        };
        // As they come: the marks of a row are given before the next row is added.
        SpreadGridModel::RowBlock asTheyCome = fresh(grid);
        const int rightNumber = asTheyCome.addFormat(right);
        for (int r = 1; r <= 4; ++r) {
            asTheyCome.addRow()[0] = "m" + QString::number(r);
            if (r % 2 == 1)
                for (int col = 1; col <= c.cols; col += 2)
                    asTheyCome.setBold(r, col);
            if (r == 2)
                asTheyCome.setCellFormat(r, 1, rightNumber);
            if (r >= 3)
                asTheyCome.setRowColors(r, fore.rgb(), back.rgb());
        }
        // Afterwards, one by one.
        SpreadGridModel::RowBlock afterwards = fresh(other);
        for (int r = 1; r <= 4; ++r)
            afterwards.addRow()[0] = "m" + QString::number(r);
        for (int r = 1; r <= 4; r += 2)
            for (int col = 1; col <= c.cols; col += 2)
                afterwards.setBold(r, col);
        afterwards.setCellFormat(2, 1, right);
        for (int r = 3; r <= 4; ++r) {
            afterwards.setRowForeColor(r, fore);
            afterwards.setRowBackColor(r, back);
        }
        grid.appendRows(std::move(asTheyCome));
        other.appendRows(std::move(afterwards));

        ASSERT_EQ(grid.maxRows(), other.maxRows());
        const int first = c.empty ? 1 : 3;
        ASSERT_EQ(grid.maxRows(), first + 3);
        for (int r = 1; r <= grid.maxRows(); ++r)
            for (int col = 1; col <= 3; ++col) {
                SCOPED_TRACE(testing::Message() << "row " << r << ", column " << col);
                EXPECT_EQ(grid.isBold(col, r), other.isBold(col, r));
                EXPECT_EQ(grid.gridModel()->format(col, r), other.gridModel()->format(col, r));
                EXPECT_EQ(grid.foreColor(col, r), other.foreColor(col, r));
                EXPECT_EQ(grid.backColor(col, r), other.backColor(col, r));
                EXPECT_EQ(grid.text(col, r), other.text(col, r));
            }
        // What both give, seen from the first of the new rows.
        EXPECT_TRUE(grid.isBold(1, first));
        EXPECT_FALSE(grid.isBold(2, first));
        EXPECT_TRUE(grid.isBold(3, first));
        EXPECT_FALSE(grid.isBold(1, first + 1));
        EXPECT_TRUE(grid.gridModel()->format(1, first + 1).align & Qt::AlignRight);
        EXPECT_EQ(grid.foreColor(2, first + 2), fore);
        EXPECT_EQ(grid.backColor(2, first + 3), back);
        EXPECT_FALSE(grid.foreColor(2, first + 1).isValid());
        // The grid's own rows keep their marks; a grid filled afresh has none of them.
        EXPECT_EQ(grid.isBold(2, 2), !c.empty);
    }
}

// Changes made while painting is off are reported once it is on again, as one block
// that holds every changed cell and no more; a value written again unchanged, or a
// head, is no change of the cells.
TEST_F(BulkTest, ChangesWhilePaintingIsOffAreReportedAsTheBlockTheyTouched)
{
    grid.setMaxRows(30);
    grid.setMaxCols(5);
    SpreadGridModel *model = grid.gridModel();
    const struct
    {
        const char *name;
        std::function<void()> change;
        int row, col, row2, col2; // the block reported; 0: nothing
    } cases[] = {
        {"one cell", [&] { grid.setText(2, 7, "x"); }, 7, 2, 7, 2},
        {"cells apart", [&] { grid.setText(4, 3, "y"); grid.setBold(2, 12, true); }, 3, 2, 12, 4},
        {"the same value again", [&] { grid.setText(2, 7, "x"); }, 0, 0, 0, 0},
        {"a cleared block", [&] { grid.clearBlock(1, 20, 3, 22); }, 20, 1, 22, 3},
        {"a head", [&] { grid.setHeadText(2, "Haus"); }, 0, 0, 0, 0},
        {"rows gone after the change", [&] { grid.setText(5, 28, "z"); grid.setMaxRows(25); }, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        grid.setRedraw(false);
        c.change();
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        grid.setRedraw(true);
        if (c.row == 0) {
            EXPECT_EQ(changed.count(), 0);
            continue;
        }
        ASSERT_EQ(changed.count(), 1);
        const QModelIndex from = changed.at(0).at(0).toModelIndex(), to = changed.at(0).at(1).toModelIndex();
        EXPECT_EQ((std::array{from.row() + 1, from.column() + 1, to.row() + 1, to.column() + 1}),
                  (std::array{c.row, c.col, c.row2, c.col2}));
    }
}

TEST_F(BulkTest, TakenRowsLeaveTheGridEmptyAndTheirRoomIsWrittenOver)
{
    grid.setMaxRows(4);
    for (int r = 1; r <= 4; ++r)
        grid.setText(2, r, "old" + QString::number(r));
    grid.setRowForeColor(1, standardColor(12));
    grid.setBackColor(2, 1, standardColor(14));
    grid.setBold(2, 1, true);
    grid.setRowHidden(1, true);
    QSignalSpy reset(grid.gridModel(), &QAbstractItemModel::modelReset);

    SpreadGridModel::RowBlock block = grid.gridModel()->takeRows();
    EXPECT_EQ(grid.maxRows(), 0);
    EXPECT_EQ(grid.maxCols(), 3);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(block.rows(), 0);

    // Two rows written where four were: nothing of the old rows comes back.
    for (int r = 1; r <= 2; ++r)
        block.addRow()[0] = "new" + QString::number(r);
    grid.appendRows(std::move(block));
    ASSERT_EQ(grid.maxRows(), 2);
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(grid.text(1, r), "new" + QString::number(r));
        EXPECT_EQ(grid.text(2, r), "");
    }
    EXPECT_FALSE(grid.foreColor(1, 1).isValid());
    EXPECT_FALSE(grid.backColor(2, 1).isValid());
    EXPECT_FALSE(grid.isBold(2, 1));
    EXPECT_FALSE(grid.isRowHidden(1));
    EXPECT_FALSE(grid.QTableView::isRowHidden(0));

    // A block dropped unused leaves the grid empty; an empty block adds nothing.
    {
        SpreadGridModel::RowBlock dropped = grid.gridModel()->takeRows();
        dropped.addRow()[0] = "never";
    }
    EXPECT_EQ(grid.maxRows(), 0);
    grid.appendRows(SpreadGridModel::RowBlock(3));
    EXPECT_EQ(grid.maxRows(), 0);
}

TEST_F(BulkTest, RowsOfAnotherWidthAreCutOrPadded)
{
    grid.appendRows(rows(1, "n", 2));
    grid.appendRows(rows(1, "w", 5));
    ASSERT_EQ(grid.maxRows(), 4);
    EXPECT_EQ(grid.text(1, 3), "n1");
    EXPECT_EQ(grid.text(3, 3), "");
    EXPECT_EQ(grid.text(1, 4), "w1");
    EXPECT_EQ(grid.text(3, 4), "1");
}

TEST_F(BulkTest, InsertedRowsMoveTheHiddenRowsBelowThem)
{
    grid.setMaxRows(6);
    grid.setRowHidden(3, true);
    grid.insertRows(2, 2);
    EXPECT_TRUE(grid.isRowHidden(5));
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(grid.QTableView::isRowHidden(r - 1), r == 5) << r;
}

// A long list whose rows come in mostly hidden: the view hides them, and its scroll
// range and the rows' places follow at once, before any event is handled.
TEST_F(BulkTest, RowsComingInHiddenLeaveTheViewItsRightScrollRange)
{
    SpreadGridModel::RowBlock block = grid.gridModel()->takeRows();
    for (int r = 1; r <= 500; ++r) {
        block.addRow()[0] = "r" + QString::number(r);
        block.setRowHidden(r, r % 100 != 1);
    }
    grid.appendRows(std::move(block));
    ASSERT_EQ(grid.maxRows(), 500);
    for (int r : {1, 2, 100, 101, 401, 500})
        EXPECT_EQ(grid.QTableView::isRowHidden(r - 1), r % 100 != 1) << r;
    EXPECT_EQ(grid.rowViewportPosition(400), 4 * grid.rowHeight(0));
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), 0);

    // The same rows shown: the range takes them all.
    SpreadGridModel::RowBlock shown = grid.gridModel()->takeRows();
    for (int r = 1; r <= 500; ++r)
        shown.addRow()[0] = "r" + QString::number(r);
    grid.appendRows(std::move(shown));
    EXPECT_FALSE(grid.QTableView::isRowHidden(1));
    EXPECT_GT(grid.verticalScrollBar()->maximum(), 0);
}

// Texts of rows over an arena's characters are handed out as strings that own theirs,
// shown numbers included, and stay whole after the rows and the arena are gone.
TEST_F(BulkTest, TextsOfBorrowedRowsOutliveTheirKeeper)
{
    grid.setColumnFormat(2, CellFormat::number(1, -1e9, 1e9, true));
    QString text, number, value;
    {
        auto arena = std::make_shared<TextArena>();
        SpreadGridModel::RowBlock block = grid.gridModel()->takeRows();
        QString *cells = block.addRow();
        cells[0] = TextArena::string(arena->keep(QStringLiteral("kept")));
        cells[1] = TextArena::string(arena->keep(QStringLiteral("1234.56")));
        block.keepTextsAlive(arena);
        grid.appendRows(std::move(block));
        text = grid.text(1, 1);
        number = grid.text(2, 1);
        value = grid.value(2, 1);
        QString shown = grid.gridModel()->data(grid.gridModel()->index(0, 1), Qt::DisplayRole).toString();
        EXPECT_EQ(shown, "1.234,6");
        for (QString *s : {&text, &number, &value, &shown})
            EXPECT_NE(s->data_ptr().d_ptr(), nullptr) << s->toStdString();
        grid.gridModel()->takeRows();
    }
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(number, "1.234,6");
    EXPECT_EQ(value, "1234.56");
}

TEST_F(BulkTest, RowsTakenWithTheirValuesComeBackInANewOrder)
{
    // Four rows, the last two over texts an arena keeps.
    auto arena = std::make_shared<TextArena>();
    SpreadGridModel::RowBlock kept = rows(2, "k");
    for (int r = 1; r <= 2; ++r)
        kept.row(r)[1] = TextArena::string(arena->keep(QStringLiteral("kept%1").arg(r)));
    kept.keepTextsAlive(arena);
    grid.appendRows(std::move(kept));
    arena.reset();
    grid.setRowForeColor(2, standardColor(12));
    grid.setRowHidden(3, true);
    grid.setBold(1, 2, true);
    SpreadGridModel *model = grid.gridModel();
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);

    SpreadGridModel::RowBlock block = model->takeRowsWithValues();
    EXPECT_EQ(grid.maxRows(), 0);
    ASSERT_EQ(block.rows(), 4);
    EXPECT_EQ(block.row(3)[1], "kept1");
    block.reserveRows(8);
    block.addRow()[0] = "new";
    // A wrong order moves nothing.
    EXPECT_FALSE(block.reorder({1, 2, 3, 4}));
    EXPECT_FALSE(block.reorder({5, 3, 3, 2, 4}));
    ASSERT_TRUE(block.reorder({5, 3, 1, 2, 4}));
    grid.appendRows(std::move(block));

    EXPECT_EQ(reset.count(), 1);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 4);
    QStringList shown;
    for (int r = 1; r <= grid.maxRows(); ++r)
        shown << grid.text(1, r) + '|' + grid.text(2, r);
    EXPECT_EQ(shown, (QStringList{"new|", "k1|kept1", "a1|", "a2|", "k2|kept2"}));
    // Row marks go with their rows; the cells' own marks are dropped.
    EXPECT_EQ(grid.foreColor(3, 4), standardColor(12));
    EXPECT_FALSE(grid.foreColor(3, 3).isValid());
    EXPECT_TRUE(grid.isRowHidden(2));
    EXPECT_TRUE(grid.QTableView::isRowHidden(1));
    EXPECT_FALSE(grid.QTableView::isRowHidden(2));
    EXPECT_FALSE(grid.isBold(1, 4));
}

TEST_F(BulkTest, RowHeadsWidenWithTheirNumbersAndTheFont)
{
    QHeaderView *heads = grid.verticalHeader();
    const auto breidd = [&] { return heads->sizeHint().width(); };
    grid.setMaxRows(9);
    const int stuttar = breidd();
    grid.setMaxRows(100000);
    const int langar = breidd();
    EXPECT_GT(langar, stuttar);
    grid.setMaxRows(9);
    EXPECT_EQ(breidd(), stuttar);
    QFont f = grid.font();
    f.setPointSizeF(f.pointSizeF() * 3);
    grid.setFont(f);
    EXPECT_GT(breidd(), stuttar);
}
