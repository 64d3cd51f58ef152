// "&Vélmat" of the usage-unit window as the user presses it, once with every write
// accepted and then with each write refused in turn: nothing is written after the
// refusal, the refusal is told once, and no word of success stays.
#include "usageunitsfixture.h"

#include "frmbrein.h"
#include "refusalwalk.h"

#include <QPushButton>
#include <QTest>

namespace {

class UsageUnitsWalks : public usageunits::UsageUnits
{
};

} // namespace

// The part's area sums brought up to date, then the machine valuation started (its
// polls read until the run ends).
TEST_F(UsageUnitsWalks, MachineValuation)
{
    const auto result = korvall::test::walkRefusals(server, *boxes, "frmBRein::butAdg_Click", [&] {
        // A refused press leaves both windows open as they were: the next press is made
        // in them (closing would write the area sums).
        if (!frmBRein::loaded())
            ASSERT_NE(opna({usageunits::Line342(QStringLiteral("01"), QStringLiteral("01"))}), nullptr);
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
