// The deliveries list on the demo register, as a new user reaches it: the main
// window's "Skoða afhendingar" (the "&Skrár" menu), "&Sækja" with the period the
// window starts with, then "&Prenta" with "Excel" ticked and without.
#include "demoroads.h"
#include "test_deliveries_fixture.h"

#include "afhendingalistimodel.h"
#include "boxes.h"
#include "dateedit.h"
#include "demoscenarios.h"
#include "doors.h"
#include "dud.h"
#include "faerslur.h"
#include "frmafhendingar.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "nothingcut.h"
#include "reportfiles.h"
#include "statusline.h"
#include "xlsxreader.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class DeliveriesDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        savedDoors = korvall::delivery::doors();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud, QSize(1400, 900)));
        korvall::registerAllDoors();
        // The user panels as the login leaves them.
        dud->panVer()->setText(QStringLiteral("2001"));
        dud->panNot()->setText(QStringLiteral("Demó Notandason"));
        ASSERT_TRUE(dir.isValid());
        previousFolder = korvall::setDocumentsFolder(dir.path());
        server.clearLog();
    }
    void TearDown() override
    {
        frmAfhendingar::unloadWindow();
        korvall::setDocumentsFolder(previousFolder);
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        korvall::delivery::doors() = savedDoors;
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    korvall::delivery::DeliveryDoors savedDoors;
    QTemporaryDir dir;
    QString previousFolder;
};

} // namespace

TEST_F(DeliveriesDemo, DeliveriesDemoListsExportsAndPrintsThePeriod)
{
    QAction *item = dud->menuAction("mnuAfhend");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Skoða afhendingar");
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Deliveries");
    EXPECT_TRUE(road.quotes(item->text()));
    item->trigger();
    frmAfhendingar *w = frmAfhendingar::loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Afhendingar notanda 2001");

    // The period the window starts with: this year to today.
    const QDate today = QDate::currentDate();
    const QString fra = QDate(today.year(), 1, 1).toString("dd/MM/yyyy");
    const QString til = today.toString("dd/MM/yyyy");
    EXPECT_EQ(w->fpDagFra()->text(), fra);
    EXPECT_EQ(w->fpDagTil()->text(), til);
    QTest::mouseClick(w->CmdSaekja(), Qt::LeftButton);
    EXPECT_EQ(server.requestLines({709}), QStringList{"709\t40\t2001;" + fra + ";" + til + ";"});
    ASSERT_EQ(w->listi()->count(), 10);
    EXPECT_EQ(w->listi()->rod(8)[korvall::delivery::kFlokkun], "van");
    // As it opens: its buttons inside it, its keys, dates and labels whole.
    korvall::test::expectNothingCut(w);

    const QString shot = qEnvironmentVariable("KORVALL_DELIVERIES_SCREENSHOT");
    if (!shot.isEmpty()) {
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        ASSERT_NE(sub, nullptr);
        sub->resize(sub->size() + QSize(420, 60));
        QCoreApplication::processEvents();
        EXPECT_TRUE(sub->grab().save(shot));
    }

    {
        afhl::Opener opener;
        w->chkexcel()->setChecked(true);
        QTest::mouseClick(w->cmdPrenta(), Qt::LeftButton);
        ASSERT_EQ(opener.files.size(), 1);
        korvall::XlsxReader book;
        ASSERT_TRUE(book.open(opener.files.first()));
        const auto totals = book.sheet("Samtölur notanda");
        ASSERT_TRUE(totals.has_value());
        EXPECT_EQ(totals->text(totals->lastRow(), 1), "Samtals:");
        EXPECT_EQ(totals->text(totals->lastRow(), 3), "10");
        QFile::remove(opener.files.first());
    }
    {
        afhl::PreviewUser user(*boxes);
        w->chkexcel()->setChecked(false);
        QTest::mouseClick(w->cmdPrenta(), Qt::LeftButton);
        ASSERT_EQ(user.shown, 1);
        const QString pdf = user.pdf.simplified();
        EXPECT_TRUE(pdf.contains("Afhendingarlisti notanda (2001)"));
        EXPECT_TRUE(pdf.contains("Prentað af Demó Notandason"));
        EXPECT_TRUE(pdf.contains("Samtals 10"));
        EXPECT_TRUE(pdf.contains("LOD = Óskilgreint eða vantar"));
    }
    EXPECT_EQ(korvall::statusLineText(), "Prentun lokið");
}

// Make docs/deliveries.png from the demo data: run under Xvfb with the variable set to
// the file to write, e.g. (one command line)
//   KORVALL_DELIVERIES_SCREENSHOT=$PWD/docs/deliveries.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a build/tests/delivery/tests_delivery --gtest_filter='DeliveriesDemo.*'
