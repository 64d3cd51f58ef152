// A list fetched again into the rows of the one before (refillRows): the grid and its
// view end as a list emptied and loaded anew leaves them, and the view is told only
// what differs.
#include "spreadgrid.h"
#include "textarena.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace korvall;

namespace {

// Rows "<tag>1", "<tag>2", ... in column 1 (each a string over an arena the block keeps),
// the row number in column 3, column 2 written only in the first load ("a"); hidden
// where hide(r) says.
void fill(SpreadGridModel::RowBlock &block, int count, const QString &tag, const std::function<bool(int)> &hide)
{
    auto arena = std::make_shared<TextArena>();
    block.keepTextsAlive(arena);
    for (int r = 1; r <= count; ++r) {
        QString *cells = block.addRow();
        cells[0] = TextArena::string(arena->keep(tag + QString::number(r)));
        cells[2] = QString::number(r);
        if (tag == QLatin1String("a"))
            cells[1] = QStringLiteral("before");
        if (hide(r))
            block.setRowHidden(r, true);
    }
}

struct Load
{
    int rows;
    std::function<bool(int)> hide;
};

// What a user of the grid sees of it: its rows, their texts, which are hidden in the
// grid and in the view, where the rows lie and how far the view scrolls.
struct Seen
{
    int rows = 0;
    QStringList texts;
    QList<bool> hidden, viewHidden;
    QList<int> places, widths;
    int scrollMax = 0;
    bool operator==(const Seen &) const = default;
};

Seen seen(SpreadGrid &grid)
{
    grid.doItemsLayout();
    Seen s;
    s.rows = grid.maxRows();
    for (int r = 1; r <= s.rows; ++r) {
        s.texts << grid.text(1, r) + QLatin1Char('|') + grid.text(2, r) + QLatin1Char('|') + grid.text(3, r);
        s.hidden << grid.isRowHidden(r);
        s.viewHidden << grid.QTableView::isRowHidden(r - 1);
        s.places << grid.rowViewportPosition(r - 1);
    }
    for (int c = 0; c < 3; ++c)
        s.widths << grid.columnWidth(c);
    s.scrollMax = grid.verticalScrollBar()->maximum();
    return s;
}

void load(SpreadGrid &grid, const Load &l, const QString &tag, bool refill)
{
    SpreadGridModel::RowBlock block = refill ? grid.gridModel()->refillRows() : grid.gridModel()->takeRows();
    fill(block, l.rows, tag, l.hide);
    grid.appendRows(std::move(block));
}

// A cell's editor: a widget shown over the grid's cells.
bool editorOpen(SpreadGrid &grid)
{
    const QList<QWidget *> shown = grid.viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    return std::any_of(shown.begin(), shown.end(), [](QWidget *w) { return w->isVisible(); });
}

} // namespace

TEST(GridRefill, AListFetchedAgainEndsAsAListLoadedAnewAndOnlyChangedHiddenMarksAreTold)
{
    const auto none = [](int) { return false; };
    const auto odd = [](int r) { return r % 2 == 1; };
    const auto even = [](int r) { return r % 2 == 0; };
    const auto most = [](int r) { return r % 100 != 1; };
    struct Case
    {
        Load before, after;
        int toldHidden; // rows whose hidden mark the view is told of
    };
    const Case cases[] = {
        {{0, none}, {5, odd}, 0},       // into an empty grid: rows inserted
        {{5, odd}, {5, odd}, 0},        // the same marks: nothing hidden anew
        {{5, odd}, {5, even}, 5},       // every mark flips
        {{6, odd}, {3, none}, 2},       // fewer rows: the rest removed
        {{3, even}, {7, odd}, 3},       // more rows: the rest inserted with their marks
        {{5, odd}, {0, none}, 0},       // no rows at all
        {{500, most}, {500, most}, 0},  // a long list mostly hidden, fetched again
        {{500, none}, {500, most}, 495},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 rows -> %2 rows").arg(c.before.rows).arg(c.after.rows).toStdString());
        SpreadGrid anew, refilled;
        for (SpreadGrid *g : {&anew, &refilled}) {
            g->resize(400, 300);
            g->setMaxCols(3);
            g->show();
        }
        for (SpreadGrid *g : {&anew, &refilled}) {
            load(*g, c.before, QStringLiteral("a"), false);
            // A column the user dragged wider: the reload gives it its own width again.
            g->horizontalHeader()->resizeSection(1, 150);
        }
        load(anew, c.after, QStringLiteral("b"), false);
        QSignalSpy told(refilled.gridModel(), &SpreadGridModel::rowHiddenChanged);
        QSignalSpy resets(refilled.gridModel(), &QAbstractItemModel::modelReset);
        load(refilled, c.after, QStringLiteral("b"), true);
        EXPECT_EQ(seen(refilled), seen(anew));
        EXPECT_EQ(told.size(), c.toldHidden);
        EXPECT_EQ(resets.size(), 0);
        // Fetched again once more, into the room the first load left: none of its
        // values shows.
        load(anew, c.before, QStringLiteral("c"), false);
        load(refilled, c.before, QStringLiteral("c"), true);
        EXPECT_EQ(seen(refilled), seen(anew));
        EXPECT_EQ(resets.size(), 0);
    }
}

TEST(GridRefill, TheViewForgetsThePickAndTheEditorOfTheRowsBeforeAndADroppedBlockChangesNothing)
{
    SpreadGrid grid;
    grid.resize(400, 300);
    grid.setMaxCols(3);
    grid.show();
    const auto none = [](int) { return false; };
    load(grid, {4, none}, QStringLiteral("a"), false);
    grid.setActiveCell(1, 2);
    grid.selectionModel()->select(QItemSelection(grid.model()->index(0, 0), grid.model()->index(2, 2)),
                                  QItemSelectionModel::Select);
    static_cast<QAbstractItemView &>(grid).edit(grid.model()->index(1, 0));
    ASSERT_TRUE(editorOpen(grid));

    {
        SpreadGridModel::RowBlock dropped = grid.gridModel()->refillRows();
        fill(dropped, 2, QStringLiteral("x"), none);
    }
    EXPECT_EQ(grid.maxRows(), 4);
    EXPECT_EQ(grid.text(1, 4), QStringLiteral("a4"));
    EXPECT_TRUE(editorOpen(grid));

    load(grid, {4, none}, QStringLiteral("b"), true);
    EXPECT_FALSE(editorOpen(grid));
    EXPECT_FALSE(grid.selectionModel()->hasSelection());
    EXPECT_FALSE(grid.currentIndex().isValid());
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("b2"));
}

// What a view's column fitter reads of a grid's cell without asking the model role by
// role is what the roles give: the shown text of every kind of cell, its font's marks,
// a picture and a check box, for texts of the grid's own and texts over a keeper's
// arena.
TEST(GridShownCell, EveryCellReadsAsItsRolesGiveIt)
{
    SpreadGrid grid;
    const QList<CellFormat> kinds = {CellFormat::text(),
                                     CellFormat::integer(-1e9, 1e9),
                                     CellFormat::number(2, -1e9, 1e9, true),
                                     CellFormat::date(),
                                     CellFormat::masked(QStringLiteral("99-99")),
                                     CellFormat::combo({QStringLiteral("Já"), QStringLiteral("Nei")}),
                                     CellFormat::check(),
                                     CellFormat::button(QStringLiteral("Velja")),
                                     CellFormat::picture(),
                                     CellFormat::staticText()};
    const int cols = int(kinds.size());
    grid.setMaxCols(cols);
    QPixmap pixel(4, 4);
    pixel.fill(Qt::red);
    grid.setPicture(QStringLiteral("rautt"), QIcon(pixel));
    // Each column's values: empty, one of its kind, one it shows otherwise.
    const QStringList values = {QString(), QStringLiteral("1234567"), QStringLiteral("12.5"), QStringLiteral("03152024"),
                                QStringLiteral("1234"), QStringLiteral("Nei"), QStringLiteral("1"),
                                QStringLiteral("rautt"), QStringLiteral("grænt"), QStringLiteral("Þú")};
    auto arena = std::make_shared<TextArena>();
    SpreadGridModel::RowBlock block = grid.gridModel()->takeRows();
    block.keepTextsAlive(arena);
    for (int r = 1; r <= int(values.size()) * 2; ++r) {
        QString *cells = block.addRow();
        const QString &v = values[(r - 1) % values.size()];
        for (int c = 0; c < cols; ++c)
            cells[c] = r > values.size() ? TextArena::string(arena->keep(v)) : v;
    }
    grid.appendRows(std::move(block));
    for (int c = 1; c <= cols; ++c)
        grid.setColumnFormat(c, kinds[c - 1]);
    // Marks alone and together.
    for (int r = 1; r <= grid.maxRows(); ++r) {
        grid.setBold(r % cols + 1, r, true);
        grid.setItalic((r + 3) % cols + 1, r, true);
        grid.setBold((r + 5) % cols + 1, r, true);
        grid.gridModel()->setItalic((r + 5) % cols + 1, r, true);
        grid.gridModel()->setStrikeOut((r + 7) % cols + 1, r, true);
    }
    const SpreadGridModel &model = *grid.gridModel();
    for (int r = 1; r <= grid.maxRows(); ++r) {
        for (int c = 1; c <= cols; ++c) {
            SCOPED_TRACE(testing::Message() << "column " << c << ", row " << r);
            const QModelIndex i = model.index(r - 1, c - 1);
            const SpreadGridModel::ShownCell cell = model.shownCell(c, r);
            EXPECT_EQ(cell.text, i.data(Qt::DisplayRole).toString());
            const QVariant font = i.data(Qt::FontRole);
            EXPECT_EQ(cell.bold || cell.italic || cell.strikeOut, font.isValid());
            if (font.isValid()) {
                EXPECT_EQ(cell.bold, font.value<QFont>().bold());
                EXPECT_EQ(cell.italic, font.value<QFont>().italic());
                EXPECT_EQ(cell.strikeOut, font.value<QFont>().strikeOut());
            }
            EXPECT_EQ(cell.picture, i.data(Qt::DecorationRole).isValid());
            EXPECT_EQ(cell.check, i.data(Qt::CheckStateRole).isValid());
        }
    }
    // Some cells of each answer, so that the table above reads every road.
    EXPECT_EQ(model.shownCell(3, 3).text, QStringLiteral("12,50"));
    EXPECT_EQ(model.shownCell(4, 4).text, QStringLiteral("15.03.2024"));
    EXPECT_TRUE(model.shownCell(9, 8).picture);
    EXPECT_FALSE(model.shownCell(9, 9).picture);
    EXPECT_TRUE(model.shownCell(7, 1).check);
    EXPECT_EQ(model.shownCell(8, 3).text, QStringLiteral("Velja"));
    EXPECT_TRUE(model.shownCell(0, 1).text.isEmpty());
    EXPECT_TRUE(model.shownCell(1, grid.maxRows() + 1).text.isEmpty());
}
