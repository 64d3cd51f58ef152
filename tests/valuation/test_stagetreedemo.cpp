// The stage tree on the demo register, as a new user reaches it: the land-parcel list's
// row L200102, the parcel menu's "Breyta byggingarstigi" and "Beiðni um breytt
// matsstig", a unit ticked and a stage chosen.
#include "demoroads.h"
#include "boxes.h"
#include "demoscenarios.h"
#include "linkfixture.h"
#include "typing.h"

#include "dud.h"
#include "faerslur.h"
#include "frmbstig.h"
#include "frmleit.h"
#include "frmmhleiningarlf.h"
#include "frmvland.h"
#include "hubdemowalk.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "mathead.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"
#include "nothingcut.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Runs the stage tree inside a real main window on the demo data. SetUp searches for the parcel so
// that its list is open, openFromParcelMenu() goes on from there with the mouse, and each test
// then ticks a node and picks a stage. Globals and doors are shared by the whole test program, so
// TearDown puts them back.
class StageTreeDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
        // This number returns as the fourth field of the 424 request.
        gNotandanr = 2001;
        gValinSvfn = QStringLiteral("9100*");
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        dud = std::make_unique<Dud>();
        dud->resize(1024, 700);
        dud->show();
        QApplication::setActiveWindow(dud.get());
        korvall::setMainWindowHooks(dud.get());
        // doors() hands out a shared object that registerDoors() fills in, so the copies must be
        // taken first for TearDown to restore.
        savedWorklists = korvall::worklists::doors();
        savedValuation = korvall::valuation::doors();
        korvall::worklists::registerDoors();
        korvall::valuation::registerDoors();
        ASSERT_TRUE(SaekjaRettindi());

        // The land-parcel list of a search for 200102.
        ASSERT_NO_FATAL_FAILURE(korvall::test::searchDemoParcel());
        server.clearLog();
    }
    void TearDown() override
    {
        // The two windows go before the main window, and the hooks are cleared before dud is
        // destroyed so that they never point to a deleted window.
        FrmMhlEiningarLF::unloadWindow();
        frmVLand::unloadWindow();
        korvall::worklists::doors() = savedWorklists;
        korvall::valuation::doors() = savedValuation;
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        // Runs the deletions still waiting while the link is up, before LinkTest takes it down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gVidtakandi = PickerTarget();
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // The list's right button on the row of L200102, then the parcel menu's item.
    FrmMhlEiningarLF *openFromParcelMenu(const char *item)
    {
        korvall::SpreadGrid *rows = frmVLand::loaded()->sprLand();
        // The column comes first, then the row: row 1 must hold the parcel before the click lands
        // in the same row.
        EXPECT_EQ(rows->text(18, 1), "200102");
        const QPoint at = rows->cellRect(2, 1).center();
        QTest::mousePress(rows->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(rows->viewport(), Qt::RightButton, {}, at);
        auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar"));
        EXPECT_TRUE(menu && menu->isVisible());
        QAction *action = menu ? menu->findChild<QAction *>(QLatin1String(item)) : nullptr;
        EXPECT_TRUE(action && action->isVisible() && action->isEnabled()) << item;
        if (!action)
            return nullptr;
        // The README's stage-tree road names the item as the menu shows it.
        EXPECT_TRUE(korvall::test::demoRoad("The stage tree").quotes(action->text())) << item;
        // The click goes to the item's place in the menu instead of calling trigger(), so the item
        // must be reachable with the mouse as it is for the user.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return FrmMhlEiningarLF::loaded();
    }
    static QTreeWidgetItem *node(FrmMhlEiningarLF *w, const QString &number)
    {
        auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("trvListi"));
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            // The space after the number keeps a short number from matching the start of a longer
            // one.
            if ((*it)->text(0).startsWith(number + ' '))
                return *it;
        }
        ADD_FAILURE() << "no node " << number.toStdString();
        return nullptr;
    }
    // Double-clicks the picker's line of stage when it shows.
    static void pickWhenShown(const QString &stage, QString *title)
    {
        // Must be called before the click that opens the picker, since that click returns only
        // when the picker is closed. The shot repeats itself every 10 ms until the picker is
        // there, and title has to stay alive until then.
        QTimer::singleShot(10, [stage, title] {
            auto *p = qobject_cast<frmBstig *>(QApplication::activeModalWidget());
            if (!p) {
                pickWhenShown(stage, title);
                return;
            }
            *title = p->windowTitle();
            // The colon ends the code, so "7" matches "7: Fullgert" and nothing that merely begins
            // with 7.
            for (int r = 0; r < p->lstBstig()->count(); ++r)
                if (p->lstBstig()->item(r)->text().startsWith(stage + ':'))
                    korvall::test::doubleClickRow(p->lstBstig(), r);
            // A successful double-click closes the picker. If it is still showing, no line
            // matched, and it is rejected so that the waiting click can return.
            if (p->isVisible()) {
                ADD_FAILURE() << "no stage " << stage.toStdString();
                p->reject();
            }
        });
    }
    static QStringList texts(FrmMhlEiningarLF *w)
    {
        QStringList out;
        // simplified() reduces the padding after each name to one space, which keeps the expected
        // lines short.
        for (QTreeWidgetItemIterator it(w->findChild<QTreeWidget *>(QStringLiteral("trvListi"))); *it; ++it)
            out << (*it)->text(0).simplified();
        return out;
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    korvall::worklists::WorklistsDoors savedWorklists;
    korvall::valuation::ValuationDoors savedValuation;
};

} // namespace

TEST_F(StageTreeDemo, ANewUserChangesTheGaragesBuildingStage)
{
    FrmMhlEiningarLF *w = openFromParcelMenu("mnuBstig");
    ASSERT_NE(w, nullptr);
    // SetUp cleared the log after the search, so this single fetch is the window's own.
    EXPECT_EQ(server.requestLines({423}), QStringList{"423\t40\t200102;"});
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("Label1"))->text(), "200102 Lyngvíkurvegur 14");
    EXPECT_EQ(texts(w), (QStringList{"01 Einbýlishús bstig=7 mstig=7", "2301401 Einbýlishús bstig=7 mstig=7",
                                     "2301402 Nýbygging bstig=5 mstig=4", "02 Bílskúr bstig=4 mstig=4",
                                     "2301403 Bílskúr bstig=4 mstig=4"}));

    // The garage's one unit to "Fullgert": the garage with its unit, in one request.
    server.clearLog();
    node(w, "2301403")->setCheckState(0, Qt::Checked);
    QString title;
    pickWhenShown("7", &title);
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdBstig")), Qt::LeftButton);
    EXPECT_EQ(title, "Listi yfir byggingarstig");
    // 2301403 is the only unit of part 02, so ticking it covers all the part's units and the last
    // field is 1.
    EXPECT_EQ(server.requestLines({424}), QStringList{"424\t0\t02;200102;7;2001;1;1;"});
    // The log was cleared after opening, so this fetch is the reload that follows the change.
    EXPECT_EQ(server.requestLines({423}), QStringList{"423\t40\t200102;"});
    EXPECT_EQ(boxes->texts(), QStringList());
}

TEST_F(StageTreeDemo, ANewUserAsksForTheNewUnitsValuationStage)
{
    FrmMhlEiningarLF *w = openFromParcelMenu("mnuMstig");
    ASSERT_NE(w, nullptr);
    server.clearLog();
    node(w, "2301402")->setCheckState(0, Qt::Checked);
    QString title;
    pickWhenShown("7", &title);
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdBeidni")), Qt::LeftButton);
    EXPECT_EQ(title, "Veldu það matsstig sem óskað er eftir");
    // Part 01 has another unit that is not ticked, so the text names the unit after its part
    // instead of the part alone.
    EXPECT_EQ(server.requestLines({425}), QStringList{"425\t0\t200102;MAT;01-2301402. Óskað eftir matstigi 7;;"});
    EXPECT_EQ(korvall::statusLineText(), "Færsla uppfærð");
    EXPECT_EQ(boxes->texts(), QStringList());
}

// Makes docs/stage-tree.png from the demo data: run under Xvfb with the variable set to
// the file to write, e.g. (one command line)
//   KORVALL_STAGETREE_SCREENSHOT=$PWD/docs/stage-tree.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/valuation/tests_valuation
//   --gtest_filter=StageTreeDemo.Screenshot
TEST_F(StageTreeDemo, Screenshot)
{
    FrmMhlEiningarLF *w = openFromParcelMenu("mnuBstig");
    ASSERT_NE(w, nullptr);
    // Units under closed parts would be missing from the picture.
    w->findChild<QTreeWidget *>(QStringLiteral("trvListi"))->expandAll();
    node(w, "2301403")->setCheckState(0, Qt::Checked);
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(w);
    // Without the variable the test ends here and passes, so an ordinary run still checks the
    // layout but writes no file.
    const QString shot = qEnvironmentVariable("KORVALL_STAGETREE_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    // grab() draws the window itself and not the screen around it. save() returns false if the
    // file cannot be written, and the test then fails.
    ASSERT_TRUE(w->grab().save(shot));
}
