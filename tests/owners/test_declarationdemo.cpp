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
#include <QLabel>
#include <QLineEdit>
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
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gGagnagrunnur = 0;
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // A right click on the hub's part 01 and "Skrá Esk prósentur", the scanned
    // declaration picked.
    frmEignaskipting *opna(QStringList *listi = nullptr)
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
        WhenModal<frmVelja> velja([listi](frmVelja &v) {
            QTreeWidget *l = v.lstListi();
            for (int i = 0; listi && i < l->topLevelItemCount(); ++i)
                *listi << l->topLevelItem(i)->text(0) + '|' + l->topLevelItem(i)->text(1);
            l->setCurrentItem(l->topLevelItem(1));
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
