// The usage-unit window's presses that write more than once, as the user presses them,
// once with every write accepted and then with each write refused in turn. "&Vélmat":
// nothing is written after the refusal, the refusal is told once, and no word of
// success stays. One stage on every line: each line stands on its own, so a refusal
// stops only its line.
#include "linesfixture.h"

#include "closing.h"
#include "faerslur.h"
#include "frmbrein.h"
#include "frmmstilla.h"
#include "refusalwalk.h"
#include "whenmodal.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class UsageUnitsWalks : public usageunits::UsageUnits
{
};

class UsageUnitsLinesWalks : public usageunits::UsageUnitsLines
{
};

using korvall::SpreadGrid;

} // namespace

// The part's area sums brought up to date, then the machine valuation started (its
// polls read until the run ends).
TEST_F(UsageUnitsWalks, MachineValuation)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmBRein::butAdg_Click", [&] {
        // A refused press leaves both windows open as they were: the next press is made
        // in them (closing would write the area sums).
        if (!frmBRein::loaded()) {
            ASSERT_NE(opna({usageunits::Line342(QStringLiteral("01"), QStringLiteral("01"))}), nullptr);
        }
        server.on(509, buildingpart::kLandnr);
        boxes->clear();
        boxes->answer(6);
        sida(3);
        QTest::mouseClick(b<QPushButton>("butAdg_2"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([] { return !frmBRein::loaded() || !frmBRein::loaded()->velmatIGangi(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    EXPECT_EQ(result.writes, 2);
}

// "Stilla byggingarstig fyrir allar línur" (a right click on the heading of the stage on
// the valuation page): the stage set on the three lines and each line saved on its own.
TEST_F(UsageUnitsLinesWalks, OneStageOnEveryLine)
{
    server.on(421).result(0);
    const auto result = korvall::test::walkItemRefusals(
        server, *boxes, "frmBRein::tengjaLinur [lambda 7]",
        [&] {
            // From a fresh start: a line an earlier press left marked is not saved as
            // its window goes.
            gLinaBreytt = 0;
            korvall::SpreadGrid *g = opnaSidu(1);
            ASSERT_NE(g, nullptr);
            korvall::test::WhenModal<frmMStilla> user([](frmMStilla &d) {
                d.lstListi()->setCurrentRow(2);
                d.cmdStadfesta()->click();
            });
            hausSmellur(g, 9);
            settle();
        },
        // A line is named by its floor and unit.
        [](const korvall::fake::LoggedRequest &r) { return r.code == 421 ? r.payload.split(';').value(3) : QString(); });
    EXPECT_EQ(result.writes, 3);
}

// The window closed with a line changed and still in hand: the closing rule stores the
// line as it takes the focus, then the close brings the part's area sums up to date.
TEST_F(UsageUnitsLinesWalks, ClosingStoresTheLineInHandThenTheAreaSums)
{
    server.on(421).result(0);
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmBRein::Form_Unload", [&] {
        gLinaBreytt = 0;
        SpreadGrid *g = opnaSidu();
        ASSERT_NE(g, nullptr);
        // The area of the first line typed, the cell not left.
        skrifa(g, 8, 1, "90");
        // The building part the close reopens.
        serve(buildingpart::Reply290().set(49, QStringLiteral("E")));
        korvall::closeAsked(brein());
        settle();
    });
    EXPECT_EQ(result.writes, 2);
}
