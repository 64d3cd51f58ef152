// The demo as a new user walks it: L200102 found and taken into the working database,
// the garage's table opened from its hub, "Skoða í Fasteignaskrá": the register's
// values (scenarios/buildingtable.scn, under database 0), written to the demo's
// workbook, and the garage's history from a right click on a description caption.
#include "buildinghistorywalk.h"
#include "demoroads.h"
#include "garagedemo.h"
#include "registerfixture.h"

#include "demotemplate.h"
#include "dud.h"
#include "faerslur.h"
#include "frmbsaga.h"
#include "frmnyrein.h"
#include "frmnyrein2.h"
#include "frmvmhl.h"
#include "linksetup.h"
#include "maindoors.h"
#include "notandarettindi.h"
#include "profile.h"
#include "registerviewdoors.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "subwindow.h"
#include "nothingcut.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

class RegisterViewDemo : public GarageTableDemo
{
protected:
    void prepare() override
    {
        m_savedView = korvall::registerview::doors();
        m_savedMain = korvall::main::doors();
        korvall::registerview::registerDoors();
        korvall::main::doors().CMDialog1 = [this] { return static_cast<korvall::main::CommonDialog *>(&dialogs); };
    }
    void restore() override
    {
        frmNyRein2::unloadWindow();
        if (frmBSaga *saga = frmBSaga::loaded())
            delete saga;
        korvall::registerview::doors() = m_savedView;
        korvall::main::doors() = m_savedMain;
        HreinsaRettindi();
    }

    // The window brought to the front as a click on it would.
    static void activate(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
    }

    skra::FileDialogs dialogs;
    skra::OpenedFiles opened;
    QTemporaryDir files;

private:
    korvall::registerview::RegisterViewDoors m_savedView;
    korvall::main::MainDoors m_savedMain;
};

} // namespace

TEST_F(RegisterViewDemo, ANewUserSeesTheRegistersGarageWritesItAndReadsItsHistory)
{
    const QString snid = files.filePath(QStringLiteral("skraningartafla.xlsx"));
    QString villa;
    ASSERT_TRUE(korvall::demo::writeRegistrationTemplate(snid, &villa)) << villa.toStdString();
    ASSERT_TRUE(korvall::writeProfileString(QDir(FaWindowsMoppu()).filePath(QStringLiteral("dovazu.ini")),
                                            QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), snid));
    frmNyRein *tafla = openTable();
    ASSERT_NE(tafla, nullptr);
    QTest::mouseClick(tafla->skraningILF(), Qt::LeftButton);
    frmNyRein2 *w = frmNyRein2::loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("LF  L200102-02 Rými - stærðir,Lyngvíkurvegur 14"));
    const korvall::test::DemoRoad road = korvall::test::demoRoad("The register view of the building table");
    EXPECT_TRUE(road.quotes(tafla->skraningILF()->text().remove(u'&'))) << tafla->skraningILF()->text().toStdString();
    // The register's comment, not the working table's.
    EXPECT_EQ(w->sprAth()->text(1, 1), QString::fromUtf8("Bílskúr skráður fokheldur 2019."));
    EXPECT_EQ(w->sprAth()->text(1, 2), QString());
    EXPECT_EQ(boxes->texts(), QStringList());

    // "Skrifa skráningu" (the demo user holds the table right).
    ASSERT_TRUE(w->cmdSkrifaExcel()->isVisible());
    const QString ut = files.filePath(QStringLiteral("Lyng.xlsm"));
    dialogs.answers = {ut};
    QTest::mouseClick(w->cmdSkrifaExcel(), Qt::LeftButton);
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_TRUE(QFile::exists(ut));
    EXPECT_EQ(opened.files, QStringList{ut});

    // A right click on "Byggingarstig" of the description, then "Byggingsaga".
    frmBSaga *saga = korvall::test::openBuildingHistory(*dud, *w);
    ASSERT_NE(saga, nullptr);
    EXPECT_EQ(saga->lstBSaga()->count(), 2);
    EXPECT_EQ(saga->lstBSaga()->item(0)->text(), QString::fromUtf8("01.05.2019 Byggingarstig 3 - Fokhelt"));
    korvall::test::expectNothingCut(saga->parentWidget() ? saga->parentWidget() : saga);
    EXPECT_EQ(boxes->texts(), QStringList());
}

// The register's overview of the garage reads as every number of the program does,
// with a decimal comma.
TEST_F(RegisterViewDemo, TheOverviewShowsItsFiguresWithADecimalComma)
{
    frmNyRein *tafla = openTable();
    ASSERT_NE(tafla, nullptr);
    server.clearLog();
    QTest::mouseClick(tafla->skraningILF(), Qt::LeftButton);
    frmNyRein2 *w = frmNyRein2::loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(server.requestLines({274}).size(), 1) << server.requestLines({274}).join('\n').toStdString();
    QStringList rows;
    for (int r = 1; r <= 2; ++r) {
        QStringList cells;
        for (int d = 1; d <= 6; ++d)
            cells << w->sprYfirlit()->text(d, r);
        rows << cells.join('|');
    }
    EXPECT_EQ(rows, (QStringList{"Séreign|34,700|0,000|0,000|0,000|34,700", "Alls|34,700|0,000|0,000|0,000|34,700"}));
    EXPECT_EQ(boxes->texts(), QStringList());
}

// The garage's table and its register view closed, in either order, each closed where
// the user last had it in front, or the table closed from behind while the view is in
// front: the register view switched the server to the register while it was in front,
// yet the hub comes back as it was, the parcel in the working database with the buttons
// of its take, the database panel saying so, and so does the server.
TEST_F(RegisterViewDemo, TheHubComesBackInTheWorkingDatabaseWhicheverClosesLast)
{
    struct Case
    {
        const char *name;
        bool viewFirst;
    };
    const Case cases[] = {{"the view first", true}, {"the table first", false}, {"the table from behind", false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        frmNyRein *tafla = openTable();
        ASSERT_NE(tafla, nullptr);
        QTest::mouseClick(tafla->skraningILF(), Qt::LeftButton);
        frmNyRein2 *w = frmNyRein2::loaded();
        ASSERT_NE(w, nullptr);
        const auto closeView = [&] {
            activate(w);
            ASSERT_EQ(gGagnagrunnur, 0);
            QTest::mouseClick(w->Command2(), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            settle();
            EXPECT_EQ(frmNyRein2::loaded(), nullptr);
        };
        const bool behind = QByteArray(k.name) == "the table from behind";
        const auto closeTable = [&] {
            if (behind) {
                korvall::closeWithFrame(tafla);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                settle();
                return;
            }
            activate(dud.get());
            for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
                if (sub->widget() == tafla)
                    dud->mdiArea()->setActiveSubWindow(sub);
            QCoreApplication::processEvents();
            ASSERT_EQ(gGagnagrunnur, 1);
            QTest::mouseClick(tafla->Command2(), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            settle();
            EXPECT_EQ(frmNyRein::loaded(), nullptr);
        };
        server.clearLog();
        if (k.viewFirst) {
            ASSERT_NO_FATAL_FAILURE(closeView());
            ASSERT_NO_FATAL_FAILURE(closeTable());
        } else {
            ASSERT_NO_FATAL_FAILURE(closeTable());
            ASSERT_NO_FATAL_FAILURE(closeView());
        }

        // Every reload of the hub asks for the working database's parts, and the server
        // is left there.
        QStringList reloads = sent({660});
        reloads.removeDuplicates();
        EXPECT_EQ(reloads, QStringList{"660\t40\t1;200102;"});
        EXPECT_EQ(sent({109}).value(sent({109}).size() - 1), "109\t0\t1");
        EXPECT_EQ(gGagnagrunnur, 1);
        frmVMhl *hub = frmVMhl::loaded();
        ASSERT_NE(hub, nullptr);
        EXPECT_FALSE(hub->butVinnug()->isEnabled());
        EXPECT_TRUE(hub->butSkra()->isEnabled());
        EXPECT_FALSE(hub->butHenda()->isHidden());
        EXPECT_FALSE(hub->butSaman()->isHidden());
        EXPECT_FALSE(hub->cmdFravisa()->isHidden());
        EXPECT_EQ(dud->findChild<QWidget *>(QStringLiteral("panBas"))->property("text").toString(), "Vinnugrunnur");
        EXPECT_EQ(boxes->texts(), QStringList());
    }
}

// Make docs/register-view-table.png from the demo data: run under Xvfb with the
// variable set to the file to write, e.g. (one command line)
//   KORVALL_REGISTERVIEW_SCREENSHOT=$PWD/docs/register-view-table.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/registerview/tests_registerview
//   --gtest_filter=RegisterViewDemo.Screenshot
TEST_F(RegisterViewDemo, Screenshot)
{
    frmNyRein *tafla = openTable();
    ASSERT_NE(tafla, nullptr);
    QTest::mouseClick(tafla->skraningILF(), Qt::LeftButton);
    frmNyRein2 *w = frmNyRein2::loaded();
    ASSERT_NE(w, nullptr);
    w->tabEin()->setCurrentIndex(2);
    // As it opens: no key, label or date cut, every button inside the window.
    // The registration date ends at its frame's edge, and the frame at its neighbour's.
    korvall::test::expectNothingCut(w);
    const QString shot = qEnvironmentVariable("KORVALL_REGISTERVIEW_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(w->grab().save(shot));
}
