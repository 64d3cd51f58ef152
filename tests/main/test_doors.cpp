// The main window's commands that open windows of other subsystems go through those
// subsystems' doors: what each door is handed, and the search window and the main
// window's quit window reaching each other as the program registers them.
#include "mainfixture.h"

#include "deliverydoors.h"
#include "doorstandin.h"
#include "frmleit.h"
#include "reportsdoors.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <utility>

using namespace korvall::test;

TEST_F(MainTest, ReportEntryHandsTheQueryWindowItsNumberAndTitle)
{
    openLink();
    ASSERT_TRUE(server.rules(QStringLiteral("when 315\nreply 101;Landeignir;\nreply 102;Matshlutar;x;")));
    dud->SmidaSkyrsluvalmynd();
    QStringList opened;
    StandIn query(korvall::reports::doors().frmFyrirspurnir,
                  {[&opened](const QString &number, const QString &title, const QString &description) {
                      opened << number + '|' + title + '|' + description;
                  }});
    ASSERT_TRUE(server.rules(QStringLiteral("when 448 \"102;\"\nreply 102;x;Í vinnslu;\nreply &&&&;")));
    server.clearLog();
    control<QAction>("mnuReport_1")->trigger();
    control<QAction>("mnuReport_0")->trigger();
    // The description comes from the server (448); the query window asks for the rest.
    EXPECT_EQ(opened, (QStringList{"102|Matshlutar|Í vinnslu", "101|Landeignir|"}));
    EXPECT_EQ(server.requestLines(), (QStringList{"448\t0\t102;", "448\t0\t101;"}));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(MainTest, NotificationsAndSearchButtonOpenTheirSubsystemsWindows)
{
    int notifications = 0;
    int searches = 0;
    StandIn list(korvall::delivery::doors().frmTilkynning, {[&notifications] { ++notifications; }});
    StandIn search(korvall::worklists::doors().frmLeit, {[&searches] { ++searches; }});
    QAction *tilkynningar = control<QAction>("mnuSyslumTilkynning");
    tilkynningar->setVisible(true);
    tilkynningar->trigger();
    control<QToolButton>("GroupPush3D1_0")->click();
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(boxes->count(), 0);
}

// As the program registers them: the search window of one subsystem, the quit window
// of the other.
TEST_F(MainTest, SearchWindowsQuitShowsTheMainWindowsQuitWindow)
{
    dud->show();
    control<QToolButton>("Command3D1_3")->click();
    frmLeit *leit = frmLeit::loaded();
    ASSERT_NE(leit, nullptr);
    ASSERT_TRUE(leit->parentWidget()->isVisible());
    EXPECT_EQ(dud->findChild<QWidget *>(QStringLiteral("kvdHaetta")), nullptr);

    leit->butHaetta()->click();
    EXPECT_FALSE(leit->parentWidget()->isVisible());
    QWidget *quit = dud->findChild<QWidget *>(QStringLiteral("kvdHaetta"));
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->parentWidget()->isVisible());
    EXPECT_EQ(boxes->count(), 0);
}
