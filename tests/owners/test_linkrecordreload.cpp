// The link-record window loaded again over what it shows. A list of as many rows as
// the grid had is written over the rows before: the cursor, the chosen cells and the
// scroll stay, and the next move to another row loads that row's units. A list of
// another size lays the grid out anew, its cursor on row 1, whose units it shows.
#include "linkrecordfixture.h"

#include "frmtengi.h"
#include "spreadgrid.h"

#include <QItemSelectionModel>
#include <QTest>

using namespace tengi;

namespace {

class LinkRecordReload : public LinkRecordWindow
{
};

// The header of 516 and n records, each with a valuation unit of its own (its rule put
// in before the parcel's, so that it answers first).
QStringList records(int n)
{
    QStringList lines{tengiLinur().first()};
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("01-%1\tE\tÍbúð\t60.4\t1.5\t%2").arg(i, 4, 10, QLatin1Char('0')).arg(2301500 + i);
    return lines;
}

TEST_F(LinkRecordReload, TheCursorStaysWhenTheListKeepsItsSize)
{
    struct Case
    {
        const char *name;
        int records;     // records served before the reload
        int row;         // the cursor's row in the records before it
        int unitsRow;    // and in the units
        bool kept;       // the records' cursor stays
        bool unitsKept;  // the units' cursor stays
        QString next;    // what the move down asks for then ("" nothing)
    };
    const Case cases[] = {
        {"same records", 3, 1, 2, true, true, "519\t40\t2301502;100230;02;"},
        // The units of the second record (one) give way to the first record's three.
        {"units of another size", 3, 2, 1, true, false, "519\t40\t0;100230;01;"},
        {"fewer records", 2, 2, 2, false, true, "519\t40\t2301502;100230;01;"},
    };
    serveParcel();
    frmTengi *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    korvall::SpreadGrid *s = grid("sprStengi");
    korvall::SpreadGrid *b = grid("sprBrein");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.records != 3) {
            server.clearRules();
            server.on(516, kLandnr + QStringLiteral(";")).reply(records(c.records));
            serveParcel();
        }
        s->setFocus();
        s->setActiveCell(2, c.row);
        b->setActiveCell(3, c.unitsRow);
        open();
        EXPECT_EQ(s->activeRow(), c.kept ? c.row : 1);
        EXPECT_EQ(s->activeCol(), c.kept ? 2 : 1);
        EXPECT_EQ(s->selectionModel()->isSelected(s->model()->index(c.row - 1, 1)), c.kept);
        EXPECT_EQ(b->activeRow(), c.unitsKept ? c.unitsRow : 0);

        server.clearLog();
        s->setFocus();
        QTest::keyClick(s, Qt::Key_Down);
        EXPECT_EQ(sent({519}), c.next.isEmpty() ? QStringList() : QStringList{c.next});
    }
}

TEST_F(LinkRecordReload, TheScrollStaysWhenTheListKeepsItsSize)
{
    server.on(516, kLandnr + QStringLiteral(";")).reply(records(60));
    serveParcel();
    frmTengi *w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    korvall::SpreadGrid *s = grid("sprStengi");
    s->setTopRow(30);
    ASSERT_EQ(s->topRow(), 30);
    open();
    EXPECT_EQ(s->topRow(), 30);
}

} // namespace
