// The right button on the usage-unit grid, pressed, moved and released as the user
// does: the pop-up menu on usage units only, merging usage units (544, then a fresh
// read), putting a valuation unit under another usage unit (543, then the grid
// brought up to date on the spot), the drops that do nothing, and scrolling at the
// top and the last shown row while dragging.
#include "frmfasteignnotaein.h"
#include "spreadgrid.h"
#include "usageunitsfixture.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using notkun::Haus;
using notkun::kFasteign;
using notkun::M;
using notkun::N;
using notkun::standardLines;
using notkun::UsageUnits;

namespace {

// The request of the opening read. Where a drag must not reach the server, the whole log has to be
// this one line.
const QString kDragLesa = "535\t40\t2301490;";

// What a drop does depends on the row pressed and the row released on: a usage unit on another one
// merges them, a valuation unit on another usage unit moves there, and the pairs in
// DropsThatDoNothing leave things alone. The cases compare the whole grid through rows() where
// they can, so a change in a row nobody touched is found too.
class PropertyUsageUnitsDrag : public UsageUnits
{
protected:
    // The usage codes are not served again, as no case here opens the dialog that lists them.
    void fresh()
    {
        server.clearRules();
        server.clearLog();
        boxes->clear();
    }
    // A drag from column 2 of row `from` over `over` to `to`.
    void drag(int from, const QList<int> &over, int to)
    {
        // A drag starts from column 2 only. The moves and the release are in column 3, so after
        // the press it is the row that counts.
        rightPress(2, from);
        for (int r : over)
            moveTo(3, r);
        moveTo(3, to);
        rightRelease(3, to);
    }
    bool menuShown()
    {
        QMenu *menu = window->mnunotaval();
        const bool shown = menu->isVisible();
        // Hidden again so that the next case starts without it; a second call right after the
        // first therefore returns false.
        menu->hide();
        return shown;
    }
    // Columns 1, 2, 3, 9 and 12 of each row, "|" between them; "/N11/" a collapsed
    // usage unit, "(h) " before a hidden row.
    QStringList rows() const
    {
        QStringList t;
        korvall::SpreadGrid *g = grid();
        for (int r = 1; r <= g->maxRows(); ++r) {
            QString notnum = g->text(2, r);
            // Italics are the mark of a collapsed usage unit. The cell text itself has no slashes,
            // they are added here.
            if (g->isItalic(2, r))
                notnum = '/' + notnum + '/';
            t << QString(g->isRowHidden(r) ? "(h) " : "")
                     + QStringList{g->text(1, r), notnum, g->text(3, r), g->text(9, r), g->text(12, r)}.join('|');
        }
        return t;
    }
};

TEST_F(PropertyUsageUnitsDrag, ARightClickOpensTheMenuOnUsageUnitsOnly)
{
    const struct
    {
        const char *name;
        int col, row;
        bool menu;
        QString asks; // what "Eyða notkunareiningu" then asks
    } cases[] = {
        {"column 2 of a usage unit", 2, 4, true, "Ertu viss um að þú viljir eyða notkunareiningu 12?"},
        {"another column of a usage unit", 6, 7, true, "Ertu viss um að þú viljir eyða notkunareiningu 13?"},
        {"column 2 of a valuation unit", 2, 5, false, ""},
        {"another column of a valuation unit", 6, 2, false, ""},
    };
    serve(standardLines());
    ASSERT_NE(open(), nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        rightClick(c.col, c.row);
        // The click makes its row the active one even where no menu opens.
        EXPECT_EQ(grid()->activeRow(), c.row);
        // An ASSERT, since the rest of the round acts on the menu's command as if the user had
        // seen it.
        ASSERT_EQ(menuShown(), c.menu);
        if (!c.menu)
            continue;
        // Answering no keeps the unit, so all cases can share one grid and the log ends with
        // nothing but the read.
        boxes->answer(7);
        window->mnunotaval()->findChild<QAction *>("mnueydanot")->trigger();
        EXPECT_EQ(boxes->texts(), QStringList{c.asks});
    }
    EXPECT_EQ(server.requestLines(), QStringList{kDragLesa});
}

TEST_F(PropertyUsageUnitsDrag, DropsThatDoNothing)
{
    const struct
    {
        const char *name;
        int pressCol, from;
        // Rows passed between press and release. In the first case the pointer goes over 2 and 4
        // and returns to 1: released where it was pressed, it must still not count as a click and
        // open the menu.
        QList<int> over;
        int to;
    } cases[] = {
        {"a drag that leaves its usage unit and comes back", 2, 1, {2, 4}, 1},
        {"a usage unit on a valuation unit", 2, 4, {}, 2},
        {"a valuation unit on a valuation unit", 2, 2, {}, 5},
        {"a valuation unit on its own usage unit", 2, 5, {}, 4},
        {"a press outside column 2 drags nothing", 6, 5, {}, 1},
    };
    serve(standardLines());
    ASSERT_NE(open(), nullptr);
    // Taken once for all cases, as none of them may change the grid the next one starts from.
    const QStringList before = rows();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rightPress(c.pressCol, c.from);
        for (int r : c.over)
            moveTo(3, r);
        moveTo(3, c.to);
        rightRelease(3, c.to);
        EXPECT_FALSE(grid()->isDragging());
        EXPECT_FALSE(menuShown());
        EXPECT_EQ(boxes->texts(), QStringList());
        EXPECT_EQ(rows(), before);
    }
    EXPECT_EQ(server.requestLines(), QStringList{kDragLesa});
}

TEST_F(PropertyUsageUnitsDrag, MergingAsksThenReadsEverythingAgainDoneOrNot)
{
    const struct
    {
        const char *name;
        int answer;
        int sql;
        // The request names the dragged unit first and the one that stays second: N12 on N11 gives
        // "12;11;". The second read follows a refusal too.
        QStringList requests; // 544 and 535, in order
        QStringList messages;
        QString firstUnit;    // column 2 of row 1 afterwards (it was collapsed)
    } cases[] = {
        {"merged", 6, 0, {kDragLesa, "544\t40\t12;11;", kDragLesa}, {"Sameina notkunareiningu N12 við N11"}, "N11"},
        {"refused", 6, 555, {kDragLesa, "544\t40\t12;11;", kDragLesa},
         {"Sameina notkunareiningu N12 við N11", "Tókst ekki að sameina notkunareiningu 12 við 11  555     "},
         "N11"},
        {"not wanted", 7, 0, {kDragLesa}, {"Sameina notkunareiningu N12 við N11"}, "/N11/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        serve(standardLines());
        server.on(544).prefix().sql(c.sql);
        ASSERT_NE(open(), nullptr);
        // N11 is collapsed so that a fresh read can be told from none: reading expands it to
        // "N11", while answering no leaves "/N11/".
        doubleClick(3, 1);
        boxes->answer(c.answer);
        // Collapsing hides rows 2 and 3 but does not renumber the rest, so N12 is still row 4.
        drag(4, {}, 1);
        EXPECT_EQ(server.requestLines({535, 544}), c.requests);
        EXPECT_EQ(boxes->texts(), c.messages);
        EXPECT_EQ(grid()->text(2, 1), "N11");
        EXPECT_EQ(column(2).first(), c.firstUnit);
    }
}

TEST_F(PropertyUsageUnitsDrag, AValuationUnitGoesUnderItsNewUsageUnitWithItsArea)
{
    // A valuation unit before any usage unit: the server's units without one.
    const QStringList utan{Haus().line(), M{"2301499", "010001", "Kjallari", "12", "", "5000190"}.line(),
                           N{"11", "120.5", "Lyngás 3", "1110", "Íbúð", "5000190", "0101"}.line(),
                           M{"2301491", "010101", "Íbúð", "120.5", "11", "5000190"}.line()};
    const struct
    {
        const char *name;
        QStringList lines;
        // The rows of a collapsed unit keep their numbers, so from and to are the same as in an
        // expanded grid.
        int collapse; // a usage unit collapsed first (0 none)
        int from, to;
        int sql;      // of 543
        QString asks;
        // 684 fetches a name by its number, for a row whose name number differs from the row above
        // after the move. With 2301493 (5000191) under N11 (5000190), both that row and 2301491
        // below it need their names, hence two requests. A refused 543 is followed by none.
        QStringList sent; // 543 and 684
        // The moved row comes first under its new unit and its area goes with it: 120,50 + 30,00 =
        // 150,50 for N11, and 30,00 - 30,00 = 0,00 for N12. Under a collapsed unit it is hidden at
        // once. A row that had no usage unit above it adds nothing: N11 stays at 120,50 although
        // 12,00 has come in.
        QStringList rows; // matseining|Notnum|Staðfang|Flatarmál|Noteinnr
        QStringList messages;
    } cases[] = {
        {"into an expanded usage unit, from below",
         standardLines(), 0, 5, 1, 0,
         "setja matseiningu 2301493-010201-Geymsla undir N11",
         {"543\t40\t11;2301493;", "684\t1\t5000191;", "684\t1\t5000190;"},
         {"|N11|Lyngás 3|150,50|11", "2301493||Lyngás 3a|30,00|11", "2301491||Lyngás 3|80,50|11",
          "2301492|||40,00|11", "|N12|Lyngás 3a|0,00|12", "2301494|||0,00|12", "|N13|Lyngás 3|0,00|13"},
         {}},
        {"into a collapsed usage unit, from above",
         standardLines(), 4, 2, 4, 0,
         "setja matseiningu 2301491-010101-Íbúð undir N12",
         {"543\t40\t12;2301491;", "684\t1\t5000190;", "684\t1\t5000191;"},
         {"|N11|Lyngás 3|40,00|11", "2301492|||40,00|11", "|/N12/|Lyngás 3a|110,50|12",
          "(h) 2301491||Lyngás 3|80,50|12", "(h) 2301493||Lyngás 3a|30,00|12", "(h) 2301494|||0,00|12",
          "|N13|Lyngás 3|0,00|13"},
         {}},
        {"a unit of no area changes no total",
         standardLines(), 0, 6, 7, 0,
         "setja matseiningu 2301494-010202-Skýli undir N13",
         {"543\t40\t13;2301494;", "684\t1\t5000191;"},
         {"|N11|Lyngás 3|120,50|11", "2301491|||80,50|11", "2301492|||40,00|11", "|N12|Lyngás 3a|30,00|12",
          "2301493||Lyngás 3a|30,00|12", "|N13|Lyngás 3|0,00|13", "2301494||Lyngás 3a|0,00|13"},
         {}},
        {"a unit with no usage unit above it changes no total",
         utan, 0, 1, 2, 0,
         "setja matseiningu 2301499-010001-Kjallari undir N11",
         {"543\t40\t11;2301499;"},
         {"|N11|Lyngás 3|120,50|11", "2301499|||12,00|11", "2301491|||120,50|11"},
         {}},
        {"refused: the grid stays",
         standardLines(), 0, 5, 1, 555,
         "setja matseiningu 2301493-010201-Geymsla undir N11",
         {"543\t40\t11;2301493;"},
         {"|N11|Lyngás 3|120,50|11", "2301491|||80,50|11", "2301492|||40,00|11", "|N12|Lyngás 3a|30,00|12",
          "2301493||Lyngás 3a|30,00|12", "2301494|||0,00|12", "|N13|Lyngás 3|0,00|13"},
         {"Tókst ekki að tengja matseiningu við notkunareiningu 555     "}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        serve(c.lines);
        server.on(543).prefix().sql(c.sql);
        server.on(684, "5000190;").reply({"Lyngás 3"});
        server.on(684, "5000191;").reply({"Lyngás 3a"});
        ASSERT_NE(open(), nullptr);
        if (c.collapse)
            doubleClick(3, c.collapse);
        // Set before the drag, since the question comes up during the release.
        boxes->answer(6);
        drag(c.from, {}, c.to);
        EXPECT_EQ(boxes->texts(), QStringList{c.asks} + c.messages);
        EXPECT_EQ(server.requestLines({543, 684}), c.sent);
        EXPECT_EQ(rows(), c.rows);
        // Still the one opening read: the rows compared above were changed in place.
        EXPECT_EQ(server.requestLines({535}), QStringList{kDragLesa});
    }
}

TEST_F(PropertyUsageUnitsDrag, ADragScrollsAtTheLastShownRowAndAtTheTopRow)
{
    QStringList lines{Haus().line(), N{"11", "60", "Lyngás 3", "1110", "Íbúð", "5000190", "0101"}.line()};
    // With N11 this makes 61 rows, more than the grid can show, so there is room to scroll.
    for (int i = 0; i < 60; ++i)
        lines << M{QString::number(2301500 + i), "0101", "Herbergi", "1", "11", "5000190"}.line();
    serve(lines);
    ASSERT_NE(open(), nullptr);
    korvall::SpreadGrid *g = grid();
    ASSERT_EQ(g->topRow(), 1);
    // Makes sure that rows remain below the visible part; otherwise the moves at the foot would
    // have nothing to scroll to.
    ASSERT_LT(g->bottomRow(), 40);

    // The pointer at the foot of the grid is on its last shown row, whole or not.
    const auto toFoot = [g] {
        // Two pixels above the lower edge, as the middle of a row that is only partly shown may
        // lie outside the viewport. The cell of row 1 gives only the horizontal position.
        QTest::mouseMove(g->viewport(), QPoint(g->cellRect(3, 1).center().x(), g->viewport()->height() - 2));
    };
    rightPress(2, 3);
    toFoot();
    EXPECT_EQ(g->topRow(), 2);
    // Every move at the foot scrolls by one row, even at the same point: the top row goes from 1
    // to 2 to 3.
    toFoot();
    EXPECT_EQ(g->topRow(), 3);
    // Above the last shown row nothing moves.
    moveTo(3, g->bottomRow() - 2);
    EXPECT_EQ(g->topRow(), 3);
    // The top row is asked for anew before each move, because the scroll has just changed it: 3
    // gives 2, then 2 gives 1.
    moveTo(3, g->topRow());
    EXPECT_EQ(g->topRow(), 2);
    moveTo(3, g->topRow());
    EXPECT_EQ(g->topRow(), 1);
    // Row 1 is at the top already, so there is nothing left to scroll to.
    moveTo(3, 1);
    EXPECT_EQ(g->topRow(), 1);
    // Row 3 dropped on row 5 is a valuation unit on a valuation unit, so the drag ends without a
    // question or a request.
    rightRelease(3, 5);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(server.requestLines(), QStringList{kDragLesa});
}

} // namespace
