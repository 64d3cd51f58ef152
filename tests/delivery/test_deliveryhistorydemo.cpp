// The delivery history on the demo register, as a new user reaches it: a search for
// 320100 into the land-parcel list, the row's right button and "Afhendingarlisti".
#include "demoroads.h"
#include "boxes.h"
#include "demoscenarios.h"
#include "doors.h"
#include "dud.h"
#include "frmafhlst.h"
#include "frmleit.h"
#include "frmvland.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "nothingcut.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

namespace {

// Runs the whole road from the search window to the history against the demo data, with the real
// main window and the program's own doors. SetUp starts the demo user, registers the doors and
// fetches the user's rights, in that order; the test then drives only widgets, and TearDown takes
// the windows down before the main window they belong to.
class DeliveryHistoryDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // A fatal assertion inside a helper leaves only the helper, so the wrapper is needed to
        // stop SetUp here instead of going on without a main window.
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        korvall::registerAllDoors();
        ASSERT_TRUE(SaekjaRettindi());
    }
    void TearDown() override
    {
        // The windows go first, then the hooks are cleared while the main window still exists, so
        // that they never point at a destroyed one. The status line text is emptied last because
        // it would otherwise carry over into the next test.
        frmAfhlst::unloadWindow();
        frmVLand::unloadWindow();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
};

} // namespace

TEST_F(DeliveryHistoryDemo, ListRowShowsItsDeliveriesAndConfirmations)
{
    frmLeit::Birta();
    frmLeit *leit = frmLeit::loaded();
    ASSERT_NE(leit, nullptr);
    // The number typed is the one the described demo road gives, so the test follows the
    // instructions a user reads.
    korvall::test::typeText(leit->txtPLandnr(), korvall::test::demoRoad("The error check").input(0));
    QTest::keyClick(leit->txtPLandnr(), Qt::Key_Return);
    frmVLand *list = frmVLand::loaded();
    ASSERT_NE(list, nullptr);
    korvall::SpreadGrid *rows = list->sprLand();
    // Column 18 holds the parcel number. Stopping here if row 1 is another parcel keeps the later
    // checks from failing for a misleading reason.
    ASSERT_EQ(rows->text(18, 1), "320100");

    auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar"));
    ASSERT_NE(menu, nullptr);
    // cellRect takes column, then row. The point is in viewport coordinates, which is why the
    // mouse events go to the viewport and not to the grid itself.
    const QPoint at = rows->cellRect(2, 1).center();
    QTest::mousePress(rows->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(rows->viewport(), Qt::RightButton, {}, at);
    // The menu has to be on screen before the click below, which finds its target from
    // actionGeometry, the item's place inside the menu.
    ASSERT_TRUE(menu->isVisible());
    QAction *item = dud->findChild<QAction *>(QStringLiteral("mnuAfhendingarlisti"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isVisible() && item->isEnabled());
    EXPECT_EQ(item->text(), "Afhendingarlisti");
    // Cleared after the search, so the 281 found below can only come from the menu item.
    server.clearLog();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());

    EXPECT_EQ(server.requestLines({281}), QStringList{"281\t40\t320100;"});
    frmAfhlst *w = frmAfhlst::loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "320100-Vesturhlíð 7");
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Delivery history");
    EXPECT_TRUE(road.quotes(w->windowTitle()));
    EXPECT_TRUE(road.quotes(item->text()));
    EXPECT_EQ(w->sprSaga()->maxRows(), 3);
    // A sender without a comment: the name runs on over the empty comment cell.
    EXPECT_EQ(w->sprSaga()->text(2, 3), "Byggingarfulltrúi Lyngvíkurbæjar");
    EXPECT_EQ(w->sprSaga()->text(3, 3), "");
    EXPECT_TRUE(w->sprSaga()->cellOverflow());
    EXPECT_EQ(w->sprSaga()->text(5, 1), "Gróa Mælingadóttir");
    EXPECT_EQ(w->sprSaga()->text(3, 2), "Leiðrétt flatarmál bílskúrs");
    // Row heights count from 0 and cells from 1: this compares the first delivery, whose comment
    // wraps, with the second, "Leiðrétt flatarmál bílskúrs", read above as text(3, 2).
    EXPECT_GT(w->sprSaga()->rowHeight(0), w->sprSaga()->rowHeight(1));
    EXPECT_EQ(w->sprStadf()->maxRows(), 1);
    EXPECT_EQ(w->sprStadf()->text(3, 1), "Staðfest");
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    // As it opens: every name and date whole, with the room the window has.
    korvall::test::expectNothingCut(w->parentWidget() ? w->parentWidget() : w);
}
