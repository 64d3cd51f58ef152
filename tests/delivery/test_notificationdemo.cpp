// The notification list on the demo register as a new user reaches it: after the
// demo user's login the main window's "&Tilkynningar" lists the journal-registered
// notifications, and a double click on one opens its parcel in the land-parcel list.
#include "demoroads.h"
#include "boxes.h"
#include "doors.h"
#include "dud.h"
#include "faerslur.h"
#include "frmsiaemnr.h"
#include "frmsialod.h"
#include "frmsiasvfn.h"
#include "frmsiateg.h"
#include "frmtilkynning.h"
#include "frmvland.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "tilkynningar.h"
#include "usersettings.h"
#include "nothingcut.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>

using namespace korvall::delivery;

namespace {

class NotificationDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud, QSize(1100, 720)));
        korvall::registerAllDoors();
        ASSERT_TRUE(SaekjaRettindi());
        server.clearLog();
    }
    void TearDown() override
    {
        frmTilkynning::unloadWindow();
        frmVLand::unloadWindow();
        frmSiaTeg::unloadDialog();
        frmSiaEmnr::unloadDialog();
        frmSiaLod::unloadDialog();
        frmSiaSvfn::unloadDialog();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // "&Tilkynningar", as the demo user (who may confirm buildings) sees it.
    frmTilkynning *opna()
    {
        EXPECT_NE(Notandarettindi.STADFESTA_MANNVIRKI, 0);
        dud->findChild<QAction *>(QStringLiteral("mnuSyslumTilkynning"))->trigger();
        return frmTilkynning::loaded();
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
};

} // namespace

TEST_F(NotificationDemo, TheListOpensFromTheMenuAndADoubleClickShowsTheParcel)
{
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    korvall::SpreadGrid *g = w->SprTilkynningar();
    ASSERT_EQ(g->maxRows(), 5);
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
    EXPECT_EQ(g->text(SkradDags, 1), QStringLiteral("2026/11/12"));
    EXPECT_EQ(g->text(Heiti, 3), QStringLiteral("Heiðarsel 2"));
    // Every row of the demo shows under the default filters.
    for (int r = 1; r <= 5; ++r)
        EXPECT_FALSE(g->isRowHidden(r)) << r;
    EXPECT_FALSE(w->imSia()->isVisibleTo(w));

    server.clearLog();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(Heiti, 3).center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(Heiti, 3).center());
    EXPECT_EQ(server.requestLines({646}), QStringList{"646\t40\t340103; ;"});
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Notifications");
    EXPECT_TRUE(road.says(QStringLiteral("lists five notifications on L340101 to L340105, dates year first")));
    frmVLand *list = frmVLand::loaded();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ListaHamur, 3);
    ASSERT_EQ(list->sprLand()->maxRows(), 1);
    EXPECT_TRUE(list->sprLand()->clipText(1, 1, list->sprLand()->maxCols(), 1).contains(QStringLiteral("L340103")));
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

// The delivered-data list ("Afh.gögn") keeps its municipality range and parcel types for
// itself: with the range its loader stores and a parcel type left out there, the
// notification list still shows all five, and its funnel stays dark; a filter of its
// own that hides a row lights it.
TEST_F(NotificationDemo, TheLandListsFiltersHideNoNotification)
{
    struct Case
    {
        const char *name;
        QString tegund; // the list's own "Tegund tilkynningar"
        int shown;
    };
    const Case cases[] = {
        {"the land list's range and parcel types", "1|1|1|1", 5},
        {"its own type filter", "0|1|1|1", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        korvall::saveUserSetting("Síur", "Frá svfn", QStringLiteral("0000-00: Reykjavík"));
        korvall::saveUserSetting("Síur", "Til svfn", QStringLiteral("8999-99: Tilraunasveit"));
        korvall::saveUserSetting("Síur", "Lóðir", QStringLiteral("1|0|1|1"));
        korvall::saveUserSetting("Síur", "Tegund tilkynningar", c.tegund);
        frmTilkynning *w = opna();
        ASSERT_NE(w, nullptr);
        korvall::SpreadGrid *g = w->SprTilkynningar();
        ASSERT_EQ(g->maxRows(), 5);
        int shown = 0;
        for (int r = 1; r <= 5; ++r)
            shown += g->isRowHidden(r) ? 0 : 1;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(w->imSia()->isVisibleTo(w), c.shown < 5);
        frmTilkynning::unloadWindow();
        frmSiaTeg::unloadDialog();
        frmSiaLod::unloadDialog();
        frmSiaSvfn::unloadDialog();
    }
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

// A click on "Heiti" sorts the names in Icelandic order: Á right after A, not after V.
TEST_F(NotificationDemo, AHeaderClickSortsTheNamesInIcelandicOrder)
{
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    korvall::SpreadGrid *g = w->SprTilkynningar();
    ASSERT_EQ(g->maxRows(), 5);
    server.clearLog();
    QHeaderView *head = g->horizontalHeader();
    const int section = Heiti - 1;
    const QPoint at(head->sectionViewportPosition(section) + head->sectionSize(section) / 2, head->height() / 2);
    const auto names = [g] {
        QStringList out;
        for (int r = 1; r <= g->maxRows(); ++r)
            out << g->text(Heiti, r);
        return out;
    };
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(names(), (QStringList{"Álftaskarð 1", "Heiðarsel 2", "Lyngbrekka 14", "Melaþorp 6", "Víkurgata 3"}));
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(names(), (QStringList{"Víkurgata 3", "Melaþorp 6", "Lyngbrekka 14", "Heiðarsel 2", "Álftaskarð 1"}));
    // Sorting is the window's own: nothing is asked of the server.
    EXPECT_TRUE(server.requestLines().isEmpty()) << server.requestLines().join('\n').toStdString();
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

// Make docs/notifications.png from the demo data: run under Xvfb with the variable set
// to the file to write, e.g. (one command line)
//   KORVALL_NOTIFICATIONS_SCREENSHOT=$PWD/docs/notifications.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1100x720x24' build/tests/delivery/tests_delivery
//   --gtest_filter=NotificationDemo.NotificationsScreenshot
TEST_F(NotificationDemo, NotificationsScreenshot)
{
    frmTilkynning *w = opna();
    ASSERT_NE(w, nullptr);
    // With its frame, so that the caption shows.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget()) ? w->parentWidget() : w;
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(frame);
    const QString shot = qEnvironmentVariable("KORVALL_NOTIFICATIONS_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(frame->grab().save(shot));
}
