// The division declarations on the demo register, as a new user reaches them: the hub
// of L200102 in the working database, a right click on house 01 and "Skrá Esk
// prósentur": two declarations to pick from, one of them scanned; a row typed and
// saved; Page Down to the garage. Also makes docs/division-declarations.png.
#include "demoroads.h"
#include "test_settlementfixture.h"

#include "demoscenarios.h"
#include "dud.h"
#include "eignaskipting.h"
#include "faerslur.h"
#include "frmeignaskipting.h"
#include "frmvelja.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "ownersdoors.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "whenmodal.h"
#include "worklistsdoors.h"
#include "nothingcut.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using korvall::SpreadGrid;
using korvall::test::WhenModal;
namespace ec = korvall::owners::EskCol;

namespace {

class DeclarationDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        gDecSign = QStringLiteral(",");
        savedWorklists = korvall::worklists::doors();
        savedOwners = korvall::owners::doors();
        korvall::worklists::registerDoors();
        korvall::owners::registerDoors();
        ASSERT_TRUE(SaekjaRettindi());
        ASSERT_NO_FATAL_FAILURE(korvall::test::openDemoHubInWorkingData(*boxes));
        boxes->clear();
        server.clearLog();
    }
    void TearDown() override
    {
        frmEignaskipting::unloadWindow();
        frmVMhl::unloadWindow();
        frmVLand::unloadWindow();
        korvall::worklists::doors() = savedWorklists;
        korvall::owners::doors() = savedOwners;
        korvall::test::endDemoUser(boxes, dud);
        LinkTest::TearDown();
    }

    // A right click on the hub's part 01 and "Skrá Esk prósentur", the declaration of
    // row valin in the picker picked (the scanned one unless told).
    frmEignaskipting *opna(QStringList *listi = nullptr, int valin = 1)
    {
        SpreadGrid *hub = frmVMhl::loaded()->sprVMhl();
        EXPECT_EQ(hub->text(1, 2), "01");
        const QPoint at = hub->cellRect(2, 2).center();
        QTest::mousePress(hub->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(hub->viewport(), Qt::RightButton, {}, at);
        QAction *esk = dud->menuAction("mnuskraesk");
        EXPECT_TRUE(esk && esk->isVisible());
        if (auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuVidhengi")))
            menu->hide();
        WhenModal<frmVelja> velja([listi, valin](frmVelja &v) {
            QTreeWidget *l = v.lstListi();
            for (int i = 0; listi && i < l->topLevelItemCount(); ++i)
                *listi << l->topLevelItem(i)->text(0) + '|' + l->topLevelItem(i)->text(1);
            l->setCurrentItem(l->topLevelItem(valin));
            QTest::mouseClick(v.cmdVelja(), Qt::LeftButton);
        });
        esk->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(velja.shown(), 1);
        return frmEignaskipting::loaded();
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    korvall::worklists::WorklistsDoors savedWorklists;
    korvall::owners::OwnersDoors savedOwners;
};

} // namespace

TEST_F(DeclarationDemo, HouseOneShowsItsTwoDeclarationsAndSavesATypedRow)
{
    QStringList listi;
    frmEignaskipting *w = opna(&listi);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(listi, (QStringList{"411-A-000311/2021|Í vinnslu", "411-B-000052/2022|Þinglýst"}));
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Division declarations");
    EXPECT_TRUE(road.quotes(dud->menuAction("mnuskraesk")->text())) << dud->menuAction("mnuskraesk")->text().toStdString();
    EXPECT_TRUE(road.says(QStringLiteral("pick one of its two declarations (411-B-000052/2022 is scanned")));
    EXPECT_EQ(w->lblLandnr()->text(), frmVMhl::loaded()->txtPLandnr()->text());
    EXPECT_EQ(w->lblheiti()->text(), "Lyngvíkurvegur 14");
    EXPECT_EQ(w->txtskjalnr()->text(), "411-B-000052/2022");
    EXPECT_TRUE(w->cmdskoda()->isVisible());
    SpreadGrid *g = w->sprProsentur();
    ASSERT_EQ(g->maxRows(), 2);
    EXPECT_EQ(g->text(ec::Matsnr, 2), "2301402");
    EXPECT_EQ(w->lblsumMhl()->text(), "100,00");

    server.clearLog();
    QApplication::setActiveWindow(w);
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(ec::InnslLod, 1);
    korvall::test::typeText(g, QStringLiteral("4"));
    korvall::test::typeText(QApplication::focusWidget(), QStringLiteral("6.5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(server.requestLines(QList<int>{850}),
              QStringList{"850\t40\t2301401;411-B-000052/2022;70.00;46.50;70.00;2001;"});
    EXPECT_EQ(g->text(ec::Skrad, 1), "2001");

    server.clearLog();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(server.requestLines(QList<int>{849}), QStringList{"849\t40\t200102;02"});
    EXPECT_EQ(w->lblMhlnr()->text(), "02");
    EXPECT_EQ(w->txtskjalnr()->text(), "411-B-000052/2022");
    EXPECT_EQ(boxes->count(), 0);
}

// The shares read as every number of the program does, with a decimal comma, beside
// their totals; a share typed with a comma is taken, and the server gets the entered
// shares as it always has, two decimals after a point.
TEST_F(DeclarationDemo, TheSharesReadWithADecimalCommaAndGoToTheServerWithAPoint)
{
    frmEignaskipting *w = opna();
    ASSERT_NE(w, nullptr);
    SpreadGrid *g = w->sprProsentur();
    QStringList shares;
    for (int d = ec::ReiknMhl; d <= ec::InnslHus; ++d)
        shares << g->text(d, 1);
    EXPECT_EQ(shares, (QStringList{"71,4286", "44,6429", "70,00", "45,00", "70,00"}));
    EXPECT_EQ(w->lblsumMhl()->text(), "100,00");

    server.clearLog();
    QApplication::setActiveWindow(w);
    g->setFocus(Qt::MouseFocusReason);
    g->setActiveCell(ec::InnslLod, 1);
    korvall::test::typeText(g, QStringLiteral("4"));
    korvall::test::typeText(QApplication::focusWidget(), QStringLiteral("6,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(server.requestLines(QList<int>{850}),
              QStringList{"850\t40\t2301401;411-B-000052/2022;70.00;46.50;70.00;2001;"});
    EXPECT_EQ(g->text(ec::InnslLod, 1), "46,50");
    EXPECT_TRUE(w->lblsumLod()->text().contains(u',')) << w->lblsumLod()->text().toStdString();
    EXPECT_EQ(boxes->count(), 0);
}

// "Samþykkja reiknaðar" stores the computed shares of each row under the picked
// declaration, and the rows read back afterwards are what the register now holds:
// the declaration number, "Skoða" for a scanned one, the computed shares entered;
// the same on coming back from the garage. The later acceptance under the other
// declaration is what is read back then.
TEST_F(DeclarationDemo, AcceptingTheComputedSharesReadsBackWhatWasStored)
{
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Division declarations");
    EXPECT_TRUE(road.says("the window reads them back under the picked declaration, whose number it shows"));
    struct Case
    {
        int valin;
        QString skjal;
        bool skannad;
    };
    const Case cases[] = {{1, "411-B-000052/2022", true}, {0, "411-A-000311/2021", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.skjal.toStdString());
        frmEignaskipting *w = opna(nullptr, c.valin);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->txtskjalnr()->text(), c.skjal);
        EXPECT_TRUE(road.quotes(w->cmdsamthykkja()->text())) << w->cmdsamthykkja()->text().toStdString();
        ASSERT_TRUE(w->cmdsamthykkja()->isEnabled());
        server.clearLog();
        QTest::mouseClick(w->cmdsamthykkja(), Qt::LeftButton);
        EXPECT_EQ(server.requestLines({850, 849}),
                  (QStringList{"850\t40\t2301401;" + c.skjal + ";71.43;44.64;70.00;2001;",
                               "850\t40\t2301402;" + c.skjal + ";28.57;17.86;30.00;2001;", "849\t40\t200102;01"}));

        const auto lesa = [w] {
            SpreadGrid *g = w->sprProsentur();
            QStringList rows;
            for (int r = 1; r <= g->maxRows(); ++r)
                rows << g->text(ec::Matsnr, r) + '|' + g->text(ec::InnslMhl, r) + '|' + g->text(ec::InnslLod, r) + '|'
                            + g->text(ec::InnslHus, r) + '|' + g->text(ec::Skrad, r) + '|' + g->text(ec::Skjalnr, r);
            return rows;
        };
        const QStringList stored{"2301401|71,43|44,64|70,00|2001|" + c.skjal, "2301402|28,57|17,86|30,00|2001|" + c.skjal};
        EXPECT_EQ(w->txtskjalnr()->text(), c.skjal);
        EXPECT_EQ(w->cmdskoda()->isVisible(), c.skannad);
        EXPECT_EQ(lesa(), stored);
        EXPECT_EQ(w->lblsumMhl()->text(), "100,00");
        EXPECT_EQ(w->lblsumLod()->text(), "62,50");

        // To the garage and back (its two declarations offered again, the same one
        // picked): part 01 reads as stored.
        QApplication::setActiveWindow(w);
        w->sprProsentur()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(w->sprProsentur(), Qt::Key_PageDown);
        ASSERT_EQ(w->lblMhlnr()->text(), "02");
        WhenModal<frmVelja> velja([&c](frmVelja &v) {
            korvall::test::expectNothingCut(&v);
            v.lstListi()->setCurrentItem(v.lstListi()->topLevelItem(c.valin));
            QTest::mouseClick(v.cmdVelja(), Qt::LeftButton);
        });
        QTest::keyClick(w->sprProsentur(), Qt::Key_PageUp);
        ASSERT_EQ(velja.shown(), 1);
        ASSERT_EQ(w->lblMhlnr()->text(), "01");
        EXPECT_EQ(w->txtskjalnr()->text(), c.skjal);
        EXPECT_EQ(w->cmdskoda()->isVisible(), c.skannad);
        EXPECT_EQ(lesa(), stored);
        EXPECT_EQ(boxes->count(), 0);
        frmEignaskipting::unloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Makes docs/division-declarations.png: run with the variable set to the file to
// write (one command line):
//   KORVALL_DECLARATIONS_SCREENSHOT=$PWD/docs/division-declarations.png
//   build/tests/owners/tests_owners --gtest_filter=DeclarationDemo.Screenshot
TEST_F(DeclarationDemo, Screenshot)
{
    frmEignaskipting *w = opna();
    ASSERT_NE(w, nullptr);
    w->sprProsentur()->setActiveCell(ec::InnslMhl, 1);
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(w);
    const QString shot = qEnvironmentVariable("KORVALL_DECLARATIONS_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(w->grab().save(shot));
}

// "Skrá Esk prósentur" reads only the hub's row: the hub's right click shows it in
// "Viðhengi", and the land-parcel list's parcel menu, raised after it, offers it no
// more (it would act on the hub's part, not the list's row, or on nothing, untold).
TEST_F(DeclarationDemo, TheListsParcelMenuOffersNoDeclarationAfterTheHubsRightClick)
{
    SpreadGrid *hub = frmVMhl::loaded()->sprVMhl();
    const QPoint at = hub->cellRect(2, 2).center();
    QTest::mousePress(hub->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(hub->viewport(), Qt::RightButton, {}, at);
    QAction *esk = dud->menuAction("mnuskraesk");
    ASSERT_TRUE(esk && esk->isVisible());
    auto *vidhengi = dud->findChild<QMenu *>(QStringLiteral("mnuVidhengi"));
    ASSERT_NE(vidhengi, nullptr);
    vidhengi->hide();

    frmVLand *list = frmVLand::loaded();
    ASSERT_NE(list, nullptr);
    QApplication::setActiveWindow(dud.get());
    for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
        if (sub->widget() == list)
            dud->mdiArea()->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
    SpreadGrid *rows = list->sprLand();
    const QPoint row = rows->cellRect(2, 1).center();
    QTest::mousePress(rows->viewport(), Qt::RightButton, {}, row);
    QTest::mouseRelease(rows->viewport(), Qt::RightButton, {}, row);
    auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar"));
    ASSERT_TRUE(menu && menu->isVisible()) << "no parcel menu";
    EXPECT_TRUE(vidhengi->menuAction()->isVisible());
    EXPECT_FALSE(esk->isVisible()) << "the hub's item stays on the list's menu";
    menu->hide();
}
