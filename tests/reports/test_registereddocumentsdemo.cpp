// The registered documents on the demo register, as a new user reaches them: the demo
// user logged in as a building official (the /b switch), L330100 searched by its land
// number, "Skoða þinglýst skjöl" of the parcel menu on the land-parcel list, and the
// scanned deed opened in the desktop's PDF viewer (caught here). Also makes
// docs/documents.png.
#include "demoroads.h"
#include "documentsfixture.h"
#include "hubdemowalk.h"
#include "nothingcut.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

using korvall::SpreadGrid;
using skjol::Opnari;

namespace {

class RegisteredDocumentsDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        korvall::registerAllDoors();
        gZuzeraduraui = -1;
        ASSERT_TRUE(downloads.isValid());
        previousDownloads = korvall::reports::setNidurhalsmappa(downloads.path());
    }
    void TearDown() override
    {
        if (frmskjalalisti *w = frmskjalalisti::loaded())
            w->reject();
        if (auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar")))
            menu->hide();
        frmVLand::unloadWindow();
        korvall::reports::setNidurhalsmappa(previousDownloads);
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gZuzeraduraui = 0;
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }
    // The search for the parcel (L330100 unless told), a right click on its row and
    // "Skoða þinglýst skjöl".
    frmskjalalisti *open(const QString &annad = QString())
    {
        frmLeit::Birta();
        frmLeit *leit = frmLeit::loaded();
        if (!leit)
            return nullptr;
        // The README's road: started with /b, search 330100 (another parcel when told).
        const korvall::test::DemoRoad road = korvall::test::demoRoad("A parcel's documents");
        EXPECT_TRUE(road.input(0).endsWith(QStringLiteral(" /b")));
        const QString landnr = annad.isEmpty() ? road.input(1) : annad;
        korvall::test::typeText(leit->txtPLandnr(), landnr);
        QTest::keyClick(leit->txtPLandnr(), Qt::Key_Return);
        if (!frmVLand::loaded())
            return nullptr;
        SpreadGrid *list = frmVLand::loaded()->sprLand();
        EXPECT_EQ(list->text(18, 1), landnr);
        const QPoint at = list->cellRect(5, 1).center();
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
        QAction *item = dud->menuAction("mnuskodaskonnud");
        EXPECT_TRUE(item && item->isVisible());
        if (auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar")))
            menu->hide();
        if (item)
            item->trigger();
        return frmskjalalisti::loaded();
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    QTemporaryDir downloads;
    QString previousDownloads;
};

} // namespace

TEST_F(RegisteredDocumentsDemo, TheParcelsScannedDeedOpensInTheViewer)
{
    frmskjalalisti *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    QTreeWidget *list = w->lstListi();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(frmskjalalisti::Skjalnr), "411-A-000123");
    EXPECT_EQ(list->topLevelItem(0)->text(frmskjalalisti::Stada), "Þinglýst");
    EXPECT_TRUE(list->isColumnHidden(frmskjalalisti::Fasteign));

    list->setCurrentItem(list->topLevelItem(0));
    ASSERT_TRUE(w->cmdSkoda()->isVisible());
    Opnari opener;
    QTest::mouseClick(w->cmdSkoda(), Qt::LeftButton);
    ASSERT_EQ(opener.opened.size(), 1);
    const QString pdf = opener.opened[0].toLocalFile();
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QStringLiteral("Bygg_skjal")));
    EXPECT_TRUE(korvall::test::pdfText(pdf).contains(QStringLiteral("Afsal 411-A-000123")))
        << pdf.toStdString() << " held " << opener.contents[0].size() << " bytes when opened";
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'\n').toStdString();

    QTest::mouseClick(w->cmdTilbaka(), Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// L330200 has no registered documents: the server finds none (100), which is an empty
// list, not a failure to fetch it.
TEST_F(RegisteredDocumentsDemo, AParcelWithoutDocumentsShowsAnEmptyList)
{
    server.clearLog();
    frmskjalalisti *w = open(QStringLiteral("330200"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(server.requestLines({891}), QStringList{"891\t40\t330200;L"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Þinglýst skjöl");
    EXPECT_EQ(w->lstListi()->topLevelItemCount(), 0);
    EXPECT_FALSE(w->cmdSkoda()->isVisible());
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'\n').toStdString();
}

// Make docs/documents.png from the demo data: run under Xvfb with the variable set to
// the file to write, e.g. (one command line)
//   KORVALL_DOCUMENTS_SCREENSHOT=$PWD/docs/documents.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/reports/tests_reports
//   --gtest_filter=RegisteredDocumentsDemo.Screenshot
TEST_F(RegisteredDocumentsDemo, Screenshot)
{
    frmskjalalisti *w = open();
    ASSERT_NE(w, nullptr);
    w->lstListi()->setCurrentItem(w->lstListi()->topLevelItem(0));
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(w);
    const QString shot = qEnvironmentVariable("KORVALL_DOCUMENTS_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(w->grab().save(shot));
}
