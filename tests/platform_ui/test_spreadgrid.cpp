// The grid driven as a user drives it: keys and mouse, offscreen.
#include "colors.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace korvall;

namespace {

class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(900, 500);
        auto *layout = new QHBoxLayout(&window);
        grid = new SpreadGrid(&window);
        grid->setObjectName("sprTest");
        other = new SpreadGrid(&window);
        other->setObjectName("sprOther");
        bin = new QLabel("bin", &window);
        bin->setObjectName("Image1");
        bin->setMinimumSize(60, 60);
        outside = new QLineEdit(&window);
        layout->addWidget(grid, 3);
        layout->addWidget(other, 2);
        layout->addWidget(bin);
        layout->addWidget(outside);
        grid->setMaxCols(4);
        grid->setMaxRows(6);
        other->setMaxCols(2);
        other->setMaxRows(3);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        grid->setActiveCell(1, 1);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The handlers hold the test's locals; the window's end must not reach them.
        grid->disconnect();
        other->disconnect();
    }

    // Types into whatever has the focus (the cell's editor once it opens).
    static void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    // Enter in an editor is taken in on the next turn of the event loop.
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    void clickCell(SpreadGrid *g, int col, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(g->viewport(), b, {}, g->cellRect(col, row).center());
    }
    // Types a cell's text and takes it in with Enter (which moves the cursor on).
    void enter(int col, int row, const QString &text)
    {
        grid->setActiveCell(col, row);
        type(text);
        key(Qt::Key_Return);
    }

    QWidget window;
    SpreadGrid *grid = nullptr;
    SpreadGrid *other = nullptr;
    QLabel *bin = nullptr;
    QLineEdit *outside = nullptr;
};

} // namespace

TEST_F(GridTest, TypingTakesTheCellInAndEnterMovesToTheNextCell)
{
    QSignalSpy changes(grid, &SpreadGrid::change);
    enter(2, 3, "abc");
    EXPECT_EQ(grid->text(2, 3), "abc");
    EXPECT_EQ(grid->activeCol(), 3);
    EXPECT_EQ(grid->activeRow(), 3);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toInt(), 2);
    EXPECT_EQ(changes[0][1].toInt(), 3);
}

TEST_F(GridTest, LeaveCellCancelKeepsTheCursorAndLeaveRowFiresOnce)
{
    QList<QList<int>> leaves;
    bool refuse = true;
    QObject::connect(grid, &SpreadGrid::leaveCell, grid, [&](int c, int r, int nc, int nr, bool *cancel) {
        leaves.append({c, r, nc, nr, grid->activeCol(), grid->activeRow()});
        *cancel = refuse;
    });
    QList<QList<int>> rowLeaves;
    QObject::connect(grid, &SpreadGrid::leaveRow, grid, [&](int r, int nr, bool *) { rowLeaves.append({r, nr}); });

    grid->setActiveCell(2, 2);
    key(Qt::Key_Down);
    ASSERT_EQ(leaves.size(), 1);
    // The handler still sees the old cell as the active one.
    EXPECT_EQ(leaves[0], (QList<int>{2, 2, 2, 3, 2, 2}));
    EXPECT_EQ(grid->activeRow(), 2);
    EXPECT_TRUE(rowLeaves.isEmpty());

    clickCell(grid, 4, 5);
    EXPECT_EQ(grid->activeCol(), 2);
    EXPECT_EQ(grid->activeRow(), 2);

    refuse = false;
    clickCell(grid, 4, 5);
    EXPECT_EQ(grid->activeCol(), 4);
    EXPECT_EQ(grid->activeRow(), 5);
    ASSERT_EQ(rowLeaves.size(), 1);
    EXPECT_EQ(rowLeaves[0], (QList<int>{2, 5}));

    // Within the row: leaveCell, no leaveRow.
    key(Qt::Key_Left);
    EXPECT_EQ(rowLeaves.size(), 1);
    EXPECT_EQ(grid->activeCol(), 3);

    // Moves made by code raise nothing.
    const auto before = leaves.size();
    grid->setActiveCell(1, 1);
    EXPECT_EQ(leaves.size(), before);
}

// A row is chosen however the user chooses it: the first click after the grid is
// filled (no cursor yet) and a row named by typing into a list's column are row changes,
// raised before the cursor moves; a cancel keeps the row before.
TEST_F(GridTest, ARowChosenIsARowChangeHoweverItWasChosen)
{
    grid->setOperationMode(SpreadGrid::ReadOnly);
    const QStringList names{"Akur", "Brekka", "Dalur", "Engi", "Fell", "Gil"};
    for (int row = 1; row <= 6; ++row)
        grid->setText(2, row, names.at(row - 1));
    QList<QList<int>> rowLeaves; // row, new row, the active row the handler sees
    bool refuse = false;
    QObject::connect(grid, &SpreadGrid::leaveRow, grid, [&](int r, int nr, bool *cancel) {
        rowLeaves.append({r, nr, grid->activeRow()});
        *cancel = refuse;
    });

    // A grid just filled has no cursor: its first row chosen is a change all the same.
    grid->clearSelection();
    grid->selectionModel()->clearCurrentIndex();
    ASSERT_EQ(grid->activeRow(), 0);
    clickCell(grid, 2, 2);
    EXPECT_EQ(rowLeaves, (QList<QList<int>>{{0, 2, 0}}));
    EXPECT_EQ(grid->activeRow(), 2);

    // Typed into the column: the row its text names.
    rowLeaves.clear();
    QTest::keyClicks(grid, QStringLiteral("Fe"));
    EXPECT_EQ(rowLeaves, (QList<QList<int>>{{2, 5, 2}}));
    EXPECT_EQ(grid->activeRow(), 5);

    // Refused: the row stays, as for a click or an arrow.
    rowLeaves.clear();
    refuse = true;
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(grid, QStringLiteral("D"));
    EXPECT_EQ(rowLeaves, (QList<QList<int>>{{5, 3, 5}}));
    EXPECT_EQ(grid->activeRow(), 5);
}

TEST_F(GridTest, CancelInsideAnEditKeepsTheCursorOnTheEditedCell)
{
    QObject::connect(grid, &SpreadGrid::leaveCell, grid, [&](int, int, int, int, bool *cancel) {
        *cancel = grid->text(1, 1).isEmpty() || grid->text(1, 1) == "bad";
    });
    grid->setActiveCell(1, 1);
    type("bad");
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->text(1, 1), "bad");
    EXPECT_EQ(grid->activeCol(), 1);
    EXPECT_EQ(grid->activeRow(), 1);
    // A click elsewhere takes the edit in before asking.
    type("ok");
    clickCell(grid, 3, 3);
    EXPECT_EQ(grid->text(1, 1), "ok");
    EXPECT_EQ(grid->activeRow(), 3);
}

TEST_F(GridTest, LeavingTheGridReportsLeaveCellWithNoNewCell)
{
    QList<QList<int>> leaves;
    QObject::connect(grid, &SpreadGrid::leaveCell, grid,
            [&](int c, int r, int nc, int nr, bool *) { leaves.append({c, r, nc, nr}); });
    QSignalSpy lost(grid, &SpreadGrid::lostFocus);
    grid->setActiveCell(3, 4);
    outside->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(leaves.size(), 1);
    EXPECT_EQ(leaves[0], (QList<int>{3, 4, -1, -1}));
    EXPECT_EQ(lost.size(), 1);
}

TEST_F(GridTest, LockedCellsAndReadOnlyGridsRefuseEdits)
{
    grid->setText(1, 2, "keep");
    grid->setLocked(1, 2, true);
    QSignalSpy changes(grid, &SpreadGrid::change);
    grid->setActiveCell(1, 2);
    type("x");
    key(Qt::Key_Delete);
    EXPECT_EQ(grid->text(1, 2), "keep");

    // A locked column; one of its cells unlocked again.
    grid->setColumnLocked(3, true);
    grid->setLocked(3, 4, false);
    enter(3, 1, "no");
    enter(3, 4, "yes");
    EXPECT_EQ(grid->text(3, 1), "");
    EXPECT_EQ(grid->text(3, 4), "yes");

    grid->setOperationMode(SpreadGrid::ReadOnly);
    enter(2, 2, "no");
    EXPECT_EQ(grid->text(2, 2), "");
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(GridTest, CellKindsRefuseWrongKeysAndValues)
{
    grid->setColumnFormat(1, CellFormat::integer(0, 600));
    CellFormat num = CellFormat::number(1, -999999, 999999, true);
    grid->setColumnFormat(2, num);
    grid->setColumnFormat(3, CellFormat::date());
    grid->setColumnFormat(4, CellFormat::masked("XX999"));

    enter(1, 1, "6a0");      // the letter is refused as typed
    EXPECT_EQ(grid->text(1, 1), "60");
    enter(1, 2, "601");      // out of range: the cell keeps what it had
    EXPECT_EQ(grid->text(1, 2), "");
    enter(2, 1, "1234,56");  // second decimal refused as typed
    EXPECT_EQ(grid->value(2, 1), "1234.5");
    EXPECT_EQ(grid->text(2, 1), "1.234,5");
    enter(3, 1, "29.02.2024");
    EXPECT_EQ(grid->value(3, 1), "02292024");
    EXPECT_EQ(grid->text(3, 1), "29.02.2024");
    enter(3, 2, "29.02.2023");
    EXPECT_EQ(grid->text(3, 2), "");
    enter(4, 1, "ab12c3");   // the letter in a digit place is refused
    EXPECT_EQ(grid->text(4, 1), "ab123");
}

// A number typed into a cell is read as Icelanders write it; a value its column cannot
// hold leaves the cell as it was and is told by the column's heading and its cause.
TEST_F(GridTest, NumbersAreTypedAsIcelandersWriteThemAndARefusalIsTold)
{
    grid->setColumnFormat(1, CellFormat::number(2, 0, 1e8));
    grid->setHeadText(1, QStringLiteral("Flatarmál"));
    grid->setColumnFormat(2, CellFormat::number(4, 0, 100));
    grid->setHeadText(2, QStringLiteral("Hlutfall"));
    grid->setColumnFormat(3, CellFormat::integer(0, 99999999));
    grid->setHeadText(3, QStringLiteral("Fjöldi"));
    grid->setColumnFormat(4, CellFormat::number(3, 0, 1e8));
    grid->setHeadText(4, QStringLiteral("Rúmmál"));
    const struct
    {
        int col;
        const char *typed;
        const char *value; // nullptr: refused, the cell as it was
        const char *told;
    } cases[] = {
        {1, "1.234,5", "1234.5", ""},
        {1, "12.500.000", "12500000", ""},
        {3, "12.500.000", "12500000", ""},
        {1, "1.234", "1234", ""},
        {2, "1.234", "1.234", ""}, // a thousand is past any share
        {1, "0,5", "0.5", ""},
        {1, ",5", "0.5", ""},
        {2, "150", nullptr, "Reitur „Hlutfall“ tekur aðeins tölu með 4 aukastöfum frá 0 til 100, ekki „150“"},
        {4, "1.234", nullptr, "Reitur „Rúmmál“: „1.234“ getur verið 1234 eða 1,234: skrifaðu „1234“ eða „1,234“"},
        {1, "1,", nullptr, "Reitur „Flatarmál“ tekur aðeins tölu með 2 aukastöfum, ekki „1,“"},
    };
    for (const auto &c : cases) {
        grid->setValue(c.col, 1, QStringLiteral("7"));
        SkrifaStodulinu(QString());
        enter(c.col, 1, QString::fromUtf8(c.typed));
        EXPECT_EQ(grid->value(c.col, 1).toStdString(),
                  c.value ? std::string(c.value) : std::string("7")) << c.typed;
        EXPECT_EQ(statusLineText().toStdString(), std::string(c.told)) << c.typed;
    }
}

TEST_F(GridTest, ComboCheckAndButtonCells)
{
    grid->setColumnFormat(1, CellFormat::combo({"A", "B", "C"}));
    grid->setColumnFormat(2, CellFormat::check());
    grid->setColumnFormat(3, CellFormat::button("..."));
    EXPECT_TRUE(grid->setComboIndex(1, 2, 2));
    EXPECT_EQ(grid->text(1, 2), "C");
    EXPECT_EQ(grid->comboIndex(1, 2), 2);
    EXPECT_FALSE(grid->setComboIndex(1, 2, 3));
    EXPECT_FALSE(grid->setComboIndex(2, 2, 0));

    QList<QList<int>> buttons;
    QObject::connect(grid, &SpreadGrid::buttonClicked, grid, [&](int c, int r, int s) { buttons.append({c, r, s}); });
    clickCell(grid, 2, 3);
    clickCell(grid, 2, 3);
    clickCell(grid, 3, 3);
    EXPECT_EQ(buttons, (QList<QList<int>>{{2, 3, 1}, {2, 3, 0}, {3, 3, 1}}));
    EXPECT_FALSE(grid->isChecked(2, 3));
    key(Qt::Key_Left);
    key(Qt::Key_Space);
    EXPECT_TRUE(grid->isChecked(2, 3));
}

TEST_F(GridTest, KeyHandlersSeeKeysFirstAndMaySwallowOrChangeThem)
{
    QObject::connect(grid, &SpreadGrid::keyDown, grid, [](int *k, Qt::KeyboardModifiers m) {
        if (*k == Qt::Key_D && m == Qt::AltModifier)
            *k = 0;
    });
    QObject::connect(grid, &SpreadGrid::keyPress, grid, [](QChar *c) {
        if (*c == u'?')
            *c = QChar();
        else
            *c = c->toUpper();
    });
    QSignalSpy downs(grid, &SpreadGrid::keyDown);
    grid->setActiveCell(1, 1);
    key(Qt::Key_D, Qt::AltModifier);
    type("a?b");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->text(1, 1), "AB");
    EXPECT_GE(downs.size(), 5);
}

TEST_F(GridTest, AdvancePastTheLastCell)
{
    QSignalSpy adv(grid, &SpreadGrid::advance);
    grid->setActiveCell(4, 6);
    key(Qt::Key_Tab);
    ASSERT_EQ(adv.size(), 1);
    EXPECT_TRUE(adv[0][0].toBool());
    EXPECT_EQ(grid->activeRow(), 6);
}

TEST_F(GridTest, SortIsStableBySeveralKeysAndCarriesRowMarks)
{
    grid->setColumnFormat(2, CellFormat::integer(-100, 100));
    const char *rows[][2] = {{"b", "2"}, {"a", "10"}, {"b", "1"}, {"a", "2"}, {"b", "2"}, {"a", "10"}};
    for (int r = 1; r <= 6; ++r) {
        grid->setText(1, r, rows[r - 1][0]);
        grid->setText(2, r, rows[r - 1][1]);
        grid->setText(3, r, QString::number(r)); // original position
    }
    grid->setRowForeColorNumber(5, 12);
    grid->setLocked(4, 5, true);
    grid->setRowHidden(2, true);
    grid->sort({{1, true}, {2, false}});
    QStringList order;
    for (int r = 1; r <= 6; ++r)
        order << grid->text(1, r) + grid->text(2, r) + ":" + grid->text(3, r);
    // Ties keep their order; numbers compare as numbers.
    EXPECT_EQ(order, (QStringList{"a10:2", "a10:6", "a2:4", "b2:1", "b2:5", "b1:3"}));
    EXPECT_EQ(grid->foreColor(1, 5), standardColor(12));
    EXPECT_TRUE(grid->isLocked(4, 5));
    EXPECT_TRUE(grid->isRowHidden(1));
    EXPECT_FALSE(grid->isRowHidden(2));
    EXPECT_TRUE(grid->QTableView::isRowHidden(0));
}

TEST_F(GridTest, InsertDeleteClipAndClear)
{
    grid->setClipText(1, 1, 4, 6, "a\tb\tc\td\te\rf\tg\r\nh");
    EXPECT_EQ(grid->clipText(1, 1, 4, 3), "a\tb\tc\td\rf\tg\t\t\rh\t\t\t\r");
    grid->setBold(1, 2, true);
    grid->insertRows(2, 1);
    EXPECT_EQ(grid->maxRows(), 7);
    EXPECT_EQ(grid->text(1, 3), "f");
    EXPECT_TRUE(grid->isBold(1, 3));
    EXPECT_FALSE(grid->isBold(1, 2));
    grid->deleteRows(1, 2);
    EXPECT_EQ(grid->maxRows(), 5);
    EXPECT_EQ(grid->text(1, 1), "f");
    EXPECT_TRUE(grid->isBold(1, 1));
    grid->setHeadText(1, "Haus");
    grid->clearBlock(1, 1, 4, 5);
    EXPECT_EQ(grid->gridModel()->dataRowCount(), 0);
    EXPECT_EQ(grid->headText(1), "Haus");
    EXPECT_TRUE(grid->isBold(1, 1));
}

TEST_F(GridTest, BlockSelectionAndTopRow)
{
    grid->setMaxRows(200);
    EXPECT_FALSE(grid->isBlockSelected());
    grid->setSelectedBlock(2, 3, 3, 3);
    int c1, r1, c2, r2;
    ASSERT_TRUE(grid->selectedBlock(&c1, &r1, &c2, &r2));
    EXPECT_EQ(QList<int>({c1, r1, c2, r2}), QList<int>({2, 3, 3, 3}));
    EXPECT_TRUE(grid->isBlockSelected());
    grid->setTopRow(150);
    EXPECT_EQ(grid->topRow(), 150);
}

TEST_F(GridTest, RightButtonDragReachesAnotherGridAndATarget)
{
    for (int r = 1; r <= 6; ++r)
        grid->setText(2, r, QString::number(r));
    // The window starts the drag from the right button, as the Parts do.
    QObject::connect(grid, &SpreadGrid::rightButtonDown, grid, [&](int col, int row, const QPoint &) {
        grid->setActiveCell(col, row);
        if (col == 2)
            grid->beginDrag();
    });
    QList<QList<int>> overs;
    QObject::connect(other, &SpreadGrid::dragOver, other,
            [&](SpreadGrid *src, int c, int r) { overs.append({src == grid, c, r}); });
    QList<QList<int>> drops;
    QObject::connect(other, &SpreadGrid::dropped, other,
            [&](SpreadGrid *src, int c, int r) { drops.append({src == grid, c, r, src->activeRow()}); });
    QList<QWidget *> targets;
    QObject::connect(grid, &SpreadGrid::droppedOn, grid, [&](QWidget *w, const QPoint &) { targets.append(w); });
    QSignalSpy rightClicks(grid, &SpreadGrid::rightClick);

    auto toSource = [&](QWidget *w, const QPoint &p) { return grid->viewport()->mapFromGlobal(w->mapToGlobal(p)); };

    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, grid->cellRect(2, 4).center());
    ASSERT_TRUE(grid->isDragging());
    QTest::mouseMove(grid->viewport(), toSource(other->viewport(), other->cellRect(1, 2).center()));
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, toSource(other->viewport(), other->cellRect(2, 3).center()));
    EXPECT_EQ(overs, (QList<QList<int>>{{1, 1, 2}}));
    EXPECT_EQ(drops, (QList<QList<int>>{{1, 2, 3, 4}}));
    EXPECT_FALSE(grid->isDragging());

    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, grid->cellRect(2, 5).center());
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, toSource(bin, bin->rect().center()));
    ASSERT_EQ(targets.size(), 1);
    EXPECT_EQ(targets[0], bin);
    EXPECT_EQ(grid->activeRow(), 5);

    // Without a drag the release is a right click.
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, grid->cellRect(1, 2).center());
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, grid->cellRect(1, 2).center());
    EXPECT_EQ(rightClicks.size(), 1);
    EXPECT_EQ(targets.size(), 1);
}

TEST_F(GridTest, RightClickOnAHeadIsRowZero)
{
    grid->setHeadText(3, "Heiti");
    QList<QList<int>> clicks;
    QObject::connect(grid, &SpreadGrid::rightClick, grid, [&](int c, int r, const QPoint &) { clicks.append({c, r}); });
    auto *head = grid->horizontalHeader();
    const QPoint p(head->sectionViewportPosition(2) + 5, head->height() / 2);
    QTest::mousePress(head->viewport(), Qt::RightButton, {}, p);
    QTest::mouseRelease(head->viewport(), Qt::RightButton, {}, p);
    EXPECT_EQ(clicks, (QList<QList<int>>{{3, 0}}));
}

TEST_F(GridTest, ColumnsWidthsInCharactersAndHiddenColumns)
{
    grid->setColWidth(1, 10);
    grid->setColWidth(2, 0);
    grid->setColHidden(3, true);
    EXPECT_NEAR(grid->colWidth(1), 10, 0.01);
    EXPECT_GT(grid->columnWidth(0), grid->fontMetrics().averageCharWidth() * 9);
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_TRUE(grid->isColumnHidden(2));
    // Hidden state and widths survive a new size.
    grid->setMaxCols(5);
    EXPECT_TRUE(grid->isColumnHidden(2));
}

namespace {

// An arrow key straight out of an open edit takes the edit in before the grid reports
// the move, so a window that saves a row on leaving it saves what was typed.
TEST_F(GridTest, AnArrowOutOfAnOpenEditTakesTheEditInBeforeLeaving)
{
    QStringList seen;
    QSignalSpy changes(grid, &SpreadGrid::change);
    QObject::connect(grid, &SpreadGrid::leaveCell, grid, [&](int c, int r, int, int, bool *) {
        seen << grid->text(c, r) + '|' + QString::number(changes.size());
    });
    grid->setActiveCell(2, 2);
    QApplication::processEvents();
    type("42");
    key(Qt::Key_Down);
    EXPECT_EQ(seen, QStringList{"42|1"});
    EXPECT_EQ(grid->activeRow(), 3);
    EXPECT_EQ(grid->text(2, 2), "42");
}

} // namespace
