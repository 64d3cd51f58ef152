// The README's roads from the register view of the building table to the building documents, walked in the one run of AllRoads.
#include "allroads.h"
#include "hubdemorelease.h"
#include "hubdemowalk.h"

#include "frmbrein.h"
#include "frmbsaga.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "frmsbygg.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>

namespace korvall::test {

namespace {

// The main window in front with this window of it active, as a click on it would.
void bringToFront(Dud &dud, QWidget *w)
{
    QApplication::setActiveWindow(&dud);
    QCoreApplication::processEvents();
    for (QMdiSubWindow *sub : dud.mdiArea()->subWindowList())
        if (sub->widget() == w)
            dud.mdiArea()->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
}

// A row of the hub of L200102 chosen and one of its buttons pressed.
void pressOnHub(Dud &dud, int row, const char *button)
{
    frmVMhl *hub = frmVMhl::loaded();
    ASSERT_NE(hub, nullptr);
    bringToFront(dud, hub);
    hub->sprVMhl()->setActiveCell(1, row);
    QTest::mouseClick(hub->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    QCoreApplication::processEvents();
}

enum { Hus = 2, Bilskur = 3 }; // the hub's rows of parts 01 and 02

} // namespace

void AllRoads::walkRegisterAndPapers()
{
    // L200102 taken into the working database as the hub road takes it.
    leit()->butHreinsa_Click();
    ASSERT_NO_FATAL_FAILURE(openDemoHubInWorkingData(*boxes));
    roadEnds("The register view of the building table: the take");

    {
        // The garage's table, "Skoða í Fasteignaskrá": the register's values in a
        // window of their own; a click on the table switches the server to the working
        // database, on the view back to the register; a right click on a caption of
        // the description and "Byggingsaga" shows the history. ("Skrifa skráningu"
        // is left out: it writes into the demo's workbook template, which this test
        // program does not link, and hands the copy to the spreadsheet program.)
        ASSERT_NO_FATAL_FAILURE(pressOnHub(*dud, Bilskur, "butSkra"));
        frmNyRein *tafla = frmNyRein::loaded();
        ASSERT_NE(tafla, nullptr);
        server.clearLog();
        QTest::mouseClick(tafla->skraningILF(), Qt::LeftButton);
        frmNyRein2 *view = frmNyRein2::loaded();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->windowTitle(), QStringLiteral("LF  L200102-02 Rými - stærðir,Lyngvíkurvegur 14"));
        EXPECT_EQ(view->sprAth()->text(1, 1), QStringLiteral("Bílskúr skráður fokheldur 2019."));
        EXPECT_EQ(gGagnagrunnur, 0);
        bringToFront(*dud, tafla);
        EXPECT_EQ(gGagnagrunnur, 1);
        QApplication::setActiveWindow(view);
        QCoreApplication::processEvents();
        EXPECT_EQ(gGagnagrunnur, 0);
        EXPECT_EQ(server.requestLines({109}).mid(server.requestLines({109}).size() - 2),
                  (QStringList{"109\t0\t1", "109\t0\t0"}));

        view->tabLysing()->setCurrentIndex(0);
        view->tabBygg()->setCurrentIndex(1);
        QTest::mouseClick(view->findChild<QLabel *>(QStringLiteral("Label1_14")), Qt::RightButton);
        if (QMenu *menu = dud->findChild<QMenu *>(QStringLiteral("mnuBygg")))
            menu->hide();
        dud->menuAction("mnuBsaga")->trigger();
        frmBSaga *saga = frmBSaga::loaded();
        ASSERT_NE(saga, nullptr);
        EXPECT_EQ(saga->lstBSaga()->count(), 2);
        saga->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QApplication::setActiveWindow(view);
        QCoreApplication::processEvents();
        QTest::mouseClick(view->Command2(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmNyRein2::loaded(), nullptr);
        bringToFront(*dud, tafla);
        QTest::mouseClick(tafla->Command2(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmNyRein::loaded(), nullptr);
        EXPECT_EQ(gGagnagrunnur, 1);
        roadEnds("The register view of the building table");
    }
    {
        // The house's building part, the method "E: Einbýlishús" on "&Dud", then
        // "Notaeining": three units on floors 00 and 01; the pages, "Villuleit", and
        // "Vélmat" (Yes) polled to its end, which closes both windows.
        const DemoRoad road = demoRoad("The usage units");
        ASSERT_NO_FATAL_FAILURE(pressOnHub(*dud, Hus, "butSkra"));
        frmSBygg *bygg = frmSBygg::loaded();
        ASSERT_NE(bygg, nullptr);
        auto *tabs = bygg->findChild<QTabWidget *>(QStringLiteral("tabBygg"));
        auto *method = bygg->findChild<QComboBox *>(QStringLiteral("cmbTegmat"));
        tabs->setCurrentIndex(tabs->indexOf(method->parentWidget()));
        EXPECT_TRUE(road.quotes(tabs->tabText(tabs->currentIndex())));
        method->setCurrentIndex(method->findText(road.captions.value(road.captions.indexOf(QStringLiteral("&Dud")) + 1)));
        server.clearLog();
        QTest::mouseClick(bygg->findChild<QPushButton *>(QStringLiteral("butRein")), Qt::LeftButton);
        QCoreApplication::processEvents();
        frmBRein *units = frmBRein::loaded();
        ASSERT_NE(units, nullptr);
        EXPECT_EQ(server.requestLines({342}), QStringList{"342\t40\t20010201"});
        EXPECT_EQ(rowsOf(units->sprHaed(), {1, 2}).mid(2, 1), QStringList{" =|167,7"});
        for (int page = 1; page <= 3; ++page)
            units->tabRein()->setCurrentIndex(page);
        const int before = boxes->count();
        QTest::mouseClick(units->butAdg(1), Qt::LeftButton);
        ASSERT_EQ(boxes->count(), before + 1);
        EXPECT_EQ(boxes->last().text, QStringLiteral("Einingasummur í lagi"));

        // The polls a few milliseconds apart rather than a second.
        frmBRein::stillaVelmat(10, 60 * 1000);
        server.clearLog();
        boxes->answer(6);
        QTest::mouseClick(units->butAdg(2), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([] { return frmBRein::loaded() == nullptr; }, 5000));
        frmBRein::stillaVelmat(1000, 15 * 60 * 1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(server.requestLines({509}).size(), 3);
        EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Vélmat reiknað: 48.200.000 kr."));
        EXPECT_EQ(frmSBygg::loaded(), nullptr);
        roadEnds("The usage units");
    }

    // Both parcels released as the hub road releases them, and the hub closed.
    ASSERT_NO_FATAL_FAILURE(releaseDemoHub(*boxes));
    roadEnds("The usage units: the release");
}

} // namespace korvall::test
