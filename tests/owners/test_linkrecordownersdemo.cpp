// The owners tab of the link-record window on the demo register, as a new user reaches
// it: the demo user logged in, parcel 200102 searched, its hub in the working
// database, "S&kráning", "&Eigendur"; an owner changed, the house's owners copied to
// the garage, the house's card and the unit-linking window opened.
#include "demoroads.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "fastmynd.h"
#include "frmfasteignspjald.h"
#include "frmtengi.h"
#include "frmtengjafasteign.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubdemowalk.h"
#include "inseig.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "nothingcut.h"
#include "ownersdoors.h"
#include "propertiesdoors.h"
#include "rettindi.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "subwindow.h"
#include "valuationdoors.h"
#include "whenmodal.h"
#include "worklistsdoors.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using korvall::SpreadGrid;
using korvall::test::WhenModal;

namespace {

// The rows of "&Eigendur" of L200102.
enum EigendaRod : int { Hus = 1, HusAdal, Gunnar, Bilskur, BilskurAdal, Anna, Tom };

class LinkRecordOwnersDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        // Logged in as the demo user, acting as that user: 288 carries the login.
        gAdgangsnr = gNotandanr;
        savedWorklists = korvall::worklists::doors();
        savedOwners = korvall::owners::doors();
        savedProperties = korvall::properties::doors();
        savedValuation = korvall::valuation::doors();
        korvall::valuation::registerDoors();
        korvall::worklists::registerDoors();
        korvall::owners::registerDoors();
        korvall::properties::registerDoors();
        ASSERT_TRUE(SaekjaRettindi());
        ASSERT_NO_FATAL_FAILURE(korvall::test::openDemoHubInWorkingData(*boxes));
        boxes->clear();
    }
    void TearDown() override
    {
        FastMynd::unloadWindow();
        if (frmTengi *w = frmTengi::existing())
            korvall::deleteWithFrame(w);
        frmVMhl::unloadWindow();
        frmVLand::unloadWindow();
        korvall::worklists::doors() = savedWorklists;
        korvall::owners::doors() = savedOwners;
        korvall::properties::doors() = savedProperties;
        korvall::valuation::doors() = savedValuation;
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        korvall::test::setShared(gGagnagrunnur, 0);
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }
    // "S&kráning" of the hub's parcel frame, then a tab (1 the valuation units, 2 the
    // owners) and its grid.
    SpreadGrid *openTab(int tab)
    {
        QTest::mouseClick(frmVMhl::loaded()->butSMat(), Qt::LeftButton);
        frmTengi *w = frmTengi::existing();
        if (!w || !QTest::qWaitForWindowExposed(w))
            return nullptr;
        auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("tabLod"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
        return w->findChild<SpreadGrid *>(tab == 1 ? QStringLiteral("sprFaste") : QStringLiteral("FastSpread"));
    }
    SpreadGrid *ownersTab() { return openTab(2); }
    QPushButton *button(const char *name) const
    {
        return frmTengi::existing()->findChild<QPushButton *>(QLatin1String(name));
    }
    static void click(SpreadGrid *g, int col, int row)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    korvall::worklists::WorklistsDoors savedWorklists;
    korvall::owners::OwnersDoors savedOwners;
    korvall::properties::PropertiesDoors savedProperties;
    korvall::valuation::ValuationDoors savedValuation;
};

} // namespace

TEST_F(LinkRecordOwnersDemo, ChangesAndCopiesOwnersOpensTheCardAndTheLinking)
{
    SpreadGrid *g = ownersTab();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->maxRows(), Tom);
    EXPECT_EQ(g->text(2, Gunnar), "Gunnar Ólafsson");
    EXPECT_EQ(g->text(2, Anna), "Anna Pálsdóttir");

    // The owner of the house changed: the dialog confirmed as it stands.
    click(g, 2, Gunnar);
    ASSERT_TRUE(button("butEBreyta")->isEnabled());
    server.clearLog();
    WhenModal<InsEig> change([&](InsEig &d) {
        EXPECT_EQ(d.windowTitle(), "Breyta Eigandafærslu");
        boxes->answer(6);
        d.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    button("butEBreyta")->click();
    ASSERT_EQ(change.shown(), 1);
    ASSERT_EQ(server.requestLines(QList<int>{553}).size(), 1);
    EXPECT_TRUE(server.requestLines(QList<int>{553}).first().startsWith(
        "553\t0\t2301401;001;2702823319;Gunnar Ólafsson;"));

    // The house's owners dragged onto the garage.
    server.clearLog();
    boxes->clear();
    boxes->answer(6);
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, g->cellRect(1, Hus).center());
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, g->cellRect(2, Bilskur).center());
    EXPECT_EQ(boxes->texts(), QStringList{"Afrita eigendur frá 2301401 yfir á eignina 2301402"});
    EXPECT_EQ(server.requestLines(QList<int>{632}), QStringList{"632\t0\t2301401;2301402;"});
    EXPECT_EQ(korvall::statusLineText(), "eigendur afritaðir");

    // The house's card, then the unit-linking window on the house.
    boxes->clear();
    WhenModal<korvall::properties::Fasteignaspjald> card([](korvall::properties::Fasteignaspjald &c) {
        QTest::mouseClick(c.cmdTilbaka(), Qt::LeftButton);
    });
    click(g, 2, Hus);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, Hus).center());
    EXPECT_EQ(card.shown(), 1);
    server.clearLog();
    WhenModal<frmTengjaFasteign> linking([](frmTengjaFasteign &w) { w.reject(); });
    click(g, 2, Hus);
    button("Command4")->click();
    EXPECT_EQ(linking.shown(), 1);
    EXPECT_EQ(server.requestLines(QList<int>{706}).value(0), "706\t40\t200102;");
    EXPECT_EQ(boxes->texts(), QStringList());

    const korvall::test::DemoRoad road = korvall::test::demoRoad("Link records, owners");
    for (const char *named : {"butEBreyta", "Command4"})
        EXPECT_TRUE(road.quotes(button(named)->text())) << named;
}

// The README's "Link records" road on L200102: the hub's "S&kráning" shows the three
// link records, "&Matseiningar" the two valuation units, "&Eigendur" the house and
// the garage with their owners.
TEST_F(LinkRecordOwnersDemo, TheLinkRecordsRoadShowsRecordsUnitsAndOwners)
{
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Link records");
    EXPECT_TRUE(road.quotes(frmVMhl::loaded()->butSMat()->text()));
    const auto filled = [](SpreadGrid *g, int col) {
        QStringList out;
        for (int r = 1; g && r <= g->maxRows(); ++r)
            if (!g->text(col, r).trimmed().isEmpty())
                out << g->text(col, r);
        return out;
    };
    SpreadGrid *units = openTab(1);
    ASSERT_NE(units, nullptr);
    frmTengi *w = frmTengi::existing();
    EXPECT_EQ(filled(w->findChild<SpreadGrid *>(QStringLiteral("sprStengi")), 1),
              (QStringList{"01-0101", "02-0101", "01-0001"}));
    EXPECT_EQ(filled(units, 1).size(), 2);
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("tabLod"));
    for (int tab : {1, 2})
        EXPECT_TRUE(road.quotes(tabs->tabText(tab))) << tabs->tabText(tab).toStdString();
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
    auto *owners = w->findChild<SpreadGrid *>(QStringLiteral("FastSpread"));
    ASSERT_NE(owners, nullptr);
    EXPECT_EQ(owners->text(2, Gunnar), "Gunnar Ólafsson");
    EXPECT_EQ(owners->text(2, Anna), "Anna Pálsdóttir");
    EXPECT_EQ(boxes->texts(), QStringList());
}

// A unit opened from "&Matseiningar" by a double click and closed after a change:
// the tab's units are fetched again.
TEST_F(LinkRecordOwnersDemo, TheUnitsReloadWhenTheUnitWindowClosesAfterAChange)
{
    SpreadGrid *g = openTab(1);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->text(1, 1), "2301401");
    click(g, 2, 1);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, 1).center());
    FastMynd *unit = FastMynd::loaded();
    ASSERT_NE(unit, nullptr);
    server.clearLog();
    unit->setFaerslaBreytt(-1); // as an edit in the unit window leaves it
    unit->findChild<QPushButton *>(QStringLiteral("HaettaCMD"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FastMynd::loaded(), nullptr);
    EXPECT_EQ(server.requestLines(QList<int>{328}), QStringList{"328\t40\t200102"});
    EXPECT_EQ(g->maxRows(), 3);
}

// Makes docs/link-record-window.png: run with the variable set to the file to write
// (one command line):
//   KORVALL_LINKRECORD_SCREENSHOT=$PWD/docs/link-record-window.png
//   build/tests/owners/tests_owners --gtest_filter=LinkRecordOwnersDemo.Screenshot
TEST_F(LinkRecordOwnersDemo, Screenshot)
{
    SpreadGrid *g = ownersTab();
    ASSERT_NE(g, nullptr);
    click(g, 2, Gunnar);
    QWidget *w = frmTengi::existing();
    QWidget *frame = w->parentWidget() ? w->parentWidget() : w;
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(frame);
    const QString shot = qEnvironmentVariable("KORVALL_LINKRECORD_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(frame->grab().save(shot));
}

// "Bre&yta", "Staðfesta" answered "Nei", then Escape on the link records: that window
// closes and hands the workspace back to the hub that opened it, which stays open.
TEST_F(LinkRecordOwnersDemo, EscapeAfterARefusedChangeClosesTheLinkRecordsAlone)
{
    SpreadGrid *g = ownersTab();
    ASSERT_NE(g, nullptr);
    click(g, 2, Gunnar);
    QPointer<frmTengi> tengi = frmTengi::existing();
    QPointer<frmVMhl> hub = frmVMhl::loaded();
    QPointer<frmVLand> list = frmVLand::loaded();
    server.clearLog();
    WhenModal<InsEig> change([&](InsEig &d) {
        boxes->answer(7);
        d.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    button("butEBreyta")->click();
    ASSERT_EQ(change.shown(), 1);
    EXPECT_EQ(boxes->texts(), QStringList{"Staðfesta skráningu"});
    ASSERT_TRUE(tengi);
    QTest::keyClick(tengi, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(server.requestLines(QList<int>{553}), QStringList{});
    EXPECT_FALSE(tengi);
    EXPECT_EQ(frmTengi::existing(), nullptr);
    ASSERT_TRUE(hub);
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(frmVMhl::loaded(), hub.data());
    auto *frame = qobject_cast<QMdiSubWindow *>(hub->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), frame);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
}
