// The move window on the demo register, as a new user walks it from the login: a
// search for 310100, "&Matshlutar", "&Vinnugrunnur" (the parcel is the user's own), then
// "Sa&meina/flytja" twice: part 02 moved to L310200, and part 02 merged into 01.
#include "demoroads.h"
#include "hubdemowalk.h"
#include "movegroupwalk.h"
#include "linkfixture.h"
#include "whenmodal.h"

#include "doors.h"
#include "dud.h"
#include "frmfluttmats.h"
#include "frmhopur.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "opidform.h"
#include "rettindi.h"
#include "statusline.h"
#include "nothingcut.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using korvall::test::WhenModal;

namespace {

class MoveWindowDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        korvall::registerAllDoors();
        ASSERT_TRUE(SaekjaRettindi());
    }
    void TearDown() override
    {
        frmVMhl::unloadWindow();
        frmVLand::unloadWindow();
        korvall::test::endDemoUser(boxes, dud);
        gOpidForm = nullptr;
        LinkTest::TearDown();
    }

    template <typename T>
    static T *c(QWidget &w, const char *name)
    {
        T *x = w.findChild<T *>(QLatin1String(name));
        EXPECT_NE(x, nullptr) << name;
        return x;
    }
    static void click(QWidget &w, const char *name) { QTest::mouseClick(c<QPushButton>(w, name), Qt::LeftButton); }
    QStringList sent(const QList<int> &codes) const { return server.requestLines(codes); }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
};

// Make docs/move-window.png from the demo data: run under Xvfb with the variable set
// to the file to write, e.g. (one command line)
//   KORVALL_MOVEWINDOW_SCREENSHOT=$PWD/docs/move-window.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/groups/tests_groups
//   --gtest_filter=MoveWindowDemo.*
TEST_F(MoveWindowDemo, ANewUserMovesAPartAndMergesTwo)
{
    frmLeit::Birta();
    ASSERT_NE(frmLeit::loaded(), nullptr);
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Moving and merging valuation parts");
    korvall::test::typeText(frmLeit::loaded()->txtPLandnr(), road.input(0));
    QTest::keyClick(frmLeit::loaded()->txtPLandnr(), Qt::Key_Return);
    ASSERT_NE(frmVLand::loaded(), nullptr);
    frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
    QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
    ASSERT_EQ(gGagnagrunnur, 1);
    QPushButton *saman = frmVMhl::loaded()->butSaman();
    ASSERT_TRUE(saman->isVisible() && saman->isEnabled());
    EXPECT_EQ(saman->text(), "Sa&meina/flytja");
    // The take registers and clears the parcel's pending actions without a failure.
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_TRUE(sent({722, 723}).contains("722\t0\t310100;*;Staðfesta;"))
        << sent({722, 723}).join('\n').toStdString();
    boxes->clear();

    // The move: L310200 as the target, part 02 to it under the next free number.
    const QString shot = qEnvironmentVariable("KORVALL_MOVEWINDOW_SCREENSHOT");
    server.clearLog();
    WhenModal<frmfluttmats> move([&](frmfluttmats &w) {
        EXPECT_EQ(gOpidForm.data(), &w);
        // Nothing the window looked up on opening was missing.
        EXPECT_NE(korvall::statusLineText(), "Fann ekki færslu");
        korvall::test::movePartTo(w, road.input(1), "02");
        EXPECT_EQ(c<QLineEdit>(w, "txtMhl")->text(), "02");
        QTreeWidget *listi = c<QTreeWidget>(w, "lstvTIL");
        EXPECT_EQ(listi->topLevelItemCount(), 2);
        korvall::test::expectNothingCut(&w);
        if (!shot.isEmpty()) {
            listi->topLevelItem(1)->setSelected(false);
            QTest::qWait(50);
            EXPECT_TRUE(w.grab().save(shot));
        }
        click(w, "cmdFramkvaema");
        EXPECT_EQ(korvall::statusLineText(), "Matshluti fluttur");
    });
    QTest::mouseClick(saman, Qt::LeftButton);
    EXPECT_EQ(move.shown(), 1);
    EXPECT_EQ(sent({389, 707}), (QStringList{"389\t0\t310100;02;N;2001; ;",
                                             "707\t0\t310100;310200;02;02;2001;  ;  ;0;0;"}));
    EXPECT_EQ(gOpidForm.data(), nullptr);

    // The merge: "Sameina mhl", 02 into 01, its overview, "Framkvæma".
    server.clearLog();
    boxes->clear();
    korvall::test::MoveGroupSeen group;
    WhenModal<frmfluttmats> merge([&](frmfluttmats &w) {
        // The move just made is in L310100's processing group now.
        group = korvall::test::walkMoveWindowsGroup(w);
        korvall::test::mergePartsUpToOverview(w, "02", "01");
        EXPECT_EQ(c<QTreeWidget>(w, "lstvEiningar")->topLevelItemCount(), 2);
        click(w, "cmdStadfesta_0");
        EXPECT_EQ(korvall::statusLineText(), "Matshlutar sameinaðir");
    });
    QTest::mouseClick(frmVMhl::loaded()->butSaman(), Qt::LeftButton);
    EXPECT_EQ(merge.shown(), 1);
    EXPECT_TRUE(group.offered);
    EXPECT_EQ(group.shown, 1);
    EXPECT_EQ(group.caption, "Hópvinnsla nr:3110");
    EXPECT_EQ(group.rows, QStringList{"L310100|02|L310200|02|Flutningur"});
    // The parts have different methods: said, and merged all the same.
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_EQ(sent({725, 629}),
              (QStringList{"725\t0\t310100;02;01;0;", "629\t0\t310100;310100;02;01;2001;;  ;"}));
}

} // namespace

namespace {

// The group window's second entrance on the demo: the move window of a group member
// ("Áður framkvæmt") lists what is left of the member's group, as the register has it
// after what the user undid there.
TEST_F(MoveWindowDemo, TheGroupOfAMemberOpensFromTheMoveWindowUntilItsLinkIsUndone)
{
    ASSERT_NO_FATAL_FAILURE(korvall::test::openDemoHubInWorkingData(*boxes));
    ASSERT_TRUE(frmVMhl::loaded()->butSaman()->isEnabled());
    int groupShown = 0, rowsListed = -1;
    bool adurBefore = false, adurAfter = true;
    WhenModal<frmfluttmats> move([&](frmfluttmats &w) {
        QPushButton *adur = c<QPushButton>(w, "cmdAdur");
        adurBefore = adur->isEnabled();
        if (!adurBefore) {
            click(w, "Command4");
            return;
        }
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *g = qobject_cast<frmHopur *>(QApplication::activeModalWidget());
            if (!g || !g->isVisible())
                return;
            watch.stop();
            ++groupShown;
            QTreeWidget *list = g->lstvHopur();
            rowsListed = list->topLevelItemCount();
            if (rowsListed < 1) {
                g->cmdTilBaka()->click();
                return;
            }
            list->topLevelItem(0)->setSelected(true);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton);
            boxes->answer(6); // the unlink
            QTest::mouseClick(g->cmdTakaAftur(), Qt::LeftButton);
            if (g->isVisible()) {
                ADD_FAILURE() << "the group window stayed open with nothing left to undo";
                g->cmdTilBaka()->click();
            }
        });
        watch.start();
        QTest::mouseClick(adur, Qt::LeftButton);
        adurAfter = adur->isEnabled();
        click(w, "Command4");
    });
    server.clearLog();
    QTest::mouseClick(frmVMhl::loaded()->butSaman(), Qt::LeftButton);
    ASSERT_EQ(move.shown(), 1);
    EXPECT_TRUE(adurBefore);
    EXPECT_EQ(groupShown, 1);
    EXPECT_EQ(rowsListed, 1);
    EXPECT_TRUE(sent({727}).contains("727\t0\t2001;2301601;010101;1;")) << sent({720, 727}).join('\n').toStdString();
    // Nothing of the group is left to undo: the window closed and the button is off.
    EXPECT_FALSE(adurAfter);
    EXPECT_FALSE(frmHopur::existing() && frmHopur::existing()->isVisible());
    frmHopur::unloadWindow();
}

} // namespace
