// L100230 on the demo register as a new user reaches it from the login, as the README's
// roads walk it: a search for 100230, its row's "&Matshlutar", then the parcel's
// settlement ("Sko&ða" of the parcel frame, with its overview), and the link records
// ("S&kráning") in the working database, where the common part is linked to the two
// flats ("Teng&ja").
#include "demoroads.h"
#include "dud.h"
#include "faerslur.h"
#include "frmleit.h"
#include "frmtengi.h"
#include "frmuppgj.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubdemowalk.h"
#include "hubreleasewalk.h"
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
#include "typing.h"
#include "valuationdoors.h"
#include "whenmodal.h"
#include "worklistsdoors.h"

#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using korvall::SpreadGrid;
using korvall::test::DemoRoad;
using korvall::test::demoRoad;

namespace {

// Starts a test from a logged-in demo user on an open link with the real doors registered. openHub
// then walks from the search window to the hub, and the tests press the hub's buttons from there.
// The login, the doors and the windows live in process-wide state, so what SetUp changes TearDown
// has to put back for the next test.
class SettlementDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        gAdgangsnr = gNotandanr;
        // The four door tables are copied before registerDoors fills them. A copy taken afterwards
        // would hold the registered doors, and TearDown would restore those into the next test.
        savedWorklists = korvall::worklists::doors();
        savedOwners = korvall::owners::doors();
        savedProperties = korvall::properties::doors();
        savedValuation = korvall::valuation::doors();
        korvall::valuation::registerDoors();
        korvall::worklists::registerDoors();
        korvall::owners::registerDoors();
        korvall::properties::registerDoors();
        ASSERT_TRUE(SaekjaRettindi());
        // Drops whatever boxes the login and the fetching of rights raised, so the tests' box
        // counts and texts cover their own steps only.
        boxes->clear();
    }
    void TearDown() override
    {
        // The windows go first, while the doors, the hooks, the dud and the box answers they may
        // still reach are in place.
        frmUppgj::unloadWindow();
        // existing() is null in a test that never opened the link records, hence the check before
        // the window and its frame are deleted.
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
        // Objects queued with deleteLater wait for an event loop that does not run between tests.
        // Delivering their deletion here ends them before the shared state below is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Taking a parcel leaves gGagnagrunnur at 1. Back at 0, the next test finds the hub in the
        // register again.
        korvall::test::setShared(gGagnagrunnur, 0);
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }
    // The road's land number typed into the search window, its row, "&Matshlutar", and
    // when asked "&Vinnugrunnur".
    void openHub(const DemoRoad &road, bool working)
    {
        // The steps depend on one another: Return in the number field loads the parcel list, and
        // Command1 on its active row loads the hub. A failed ASSERT leaves only this method, so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a hub that
        // is not loaded.
        frmLeit::Birta();
        ASSERT_NE(frmLeit::loaded(), nullptr);
        korvall::test::typeText(frmLeit::loaded()->txtPLandnr(), road.input(0));
        QTest::keyClick(frmLeit::loaded()->txtPLandnr(), Qt::Key_Return);
        ASSERT_NE(frmVLand::loaded(), nullptr);
        // Cells are addressed column first, then row: column 18 of row 1 must hold the number
        // typed, which shows that the row about to be activated is the road's parcel.
        ASSERT_EQ(frmVLand::loaded()->sprLand()->text(18, 1), road.input(0));
        frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
        QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
        ASSERT_NE(frmVMhl::loaded(), nullptr);
        if (working) {
            QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
            ASSERT_EQ(gGagnagrunnur, 1);
        }
    }
    QPushButton *hubButton(const char *name) const
    {
        // Gives null when the hub has no button of that name, and may be called only after openHub
        // has succeeded, since the hub pointer is used unchecked.
        return frmVMhl::loaded()->findChild<QPushButton *>(QLatin1String(name));
    }
    // The non-empty cells of a grid's column.
    static QStringList column(const SpreadGrid *g, int col)
    {
        // Rows count from 1. A null grid ends the loop at once and gives an empty list. Blankness
        // is judged on the trimmed text, but the cell is added as it stands, with its padding.
        QStringList out;
        for (int r = 1; g && r <= g->maxRows(); ++r)
            if (!g->text(col, r).trimmed().isEmpty())
                out << g->text(col, r);
        return out;
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    korvall::worklists::WorklistsDoors savedWorklists;
    korvall::owners::OwnersDoors savedOwners;
    korvall::properties::PropertiesDoors savedProperties;
    korvall::valuation::ValuationDoors savedValuation;
};

TEST_F(SettlementDemo, TheParcelsSettlementShowsItsUnitsAndItsOverview)
{
    // The road's text is the yardstick: button labels, the title and the tab read from the windows
    // are looked up in it, so the test fails when the program and the text part ways.
    const DemoRoad road = demoRoad("The settlement views");
    // The parcel's frame shows in the working database only: the road takes the parcel
    // before it presses the frame's button.
    ASSERT_NO_FATAL_FAILURE(openHub(road, road.quotes(QStringLiteral("Vinnugrunnur"))));
    QPushButton *skoda = hubButton("Command1");
    EXPECT_TRUE(road.quotes(skoda->text())) << skoda->text().toStdString();
    // isVisibleTo asks whether the button would show if the hub did, so a hidden frame around it
    // fails the check even though the button itself was never hidden.
    EXPECT_TRUE(skoda->isVisibleTo(frmVMhl::loaded()) && skoda->isEnabled());
    // The text must name the taking of the parcel ahead of the settlement button, the order in
    // which the test presses them.
    EXPECT_LT(road.text.indexOf(QStringLiteral("\"Vinnugrunnur\"")), road.text.indexOf(QStringLiteral("\"Sko&ða\"")));

    server.clearLog();
    QStringList units;
    QStringList overview;
    QString title;
    QString tab;
    // The handler runs while the modal view is open, inside the click further down. It copies what
    // it reads into the locals above because the view's grids cannot be relied on once the click
    // has returned.
    korvall::test::WhenModal<frmUppgj> view([&](frmUppgj &w) {
        title = w.windowTitle();
        korvall::test::expectNothingCut(&w);
        units = column(w.sprSkoda(), 1);
        w.tabTengi()->setCurrentIndex(1);
        tab = w.tabTengi()->tabText(1);
        overview = column(w.sprYfirlit(), 1);
        // Closing the view is what lets the click that opened it return.
        w.butTilbaka()->click();
    });
    QTest::mouseClick(skoda, Qt::LeftButton);
    ASSERT_EQ(view.shown(), 1);
    // The payloads carry the parcel, "%" where a part number would stand, and L for a view of the
    // whole parcel; a view of part 01 sends "01;M;" instead. 274 goes without the letter.
    EXPECT_EQ(server.requestLines({790, 271, 274}),
              (QStringList{QStringLiteral("790\t40\t100230;%;L;"), QStringLiteral("271\t40\t100230;%;L;"),
                           QStringLiteral("274\t40\t100230;%;")}));
    EXPECT_EQ(title, QStringLiteral("Uppgjör Lækjarbraut 4 L100230"));
    EXPECT_TRUE(road.quotes(title));
    EXPECT_EQ(units, (QStringList{QStringLiteral("2301401"), QStringLiteral("2301402")}));
    EXPECT_TRUE(road.quotes(tab)) << tab.toStdString();
    EXPECT_EQ(overview, (QStringList{QStringLiteral("Íbúð 0101"), QStringLiteral("Íbúð 0102"),
                                     QStringLiteral("Geymsla 0201")}));
    EXPECT_TRUE(road.says(QStringLiteral("the units 2301401 and 2301402")));
    EXPECT_EQ(boxes->texts(), QStringList());
}

// Follows one link from the record list to the requests it sends. The link records window is not
// modal, so the click returns with it open and the steps work on it directly.
TEST_F(SettlementDemo, TheCommonPartIsLinkedToBothFlats)
{
    const DemoRoad road = demoRoad("Linking a common part");
    ASSERT_NO_FATAL_FAILURE(openHub(road, true));
    QPushButton *skraning = hubButton("butSMat");
    EXPECT_TRUE(road.quotes(skraning->text())) << skraning->text().toStdString();
    QTest::mouseClick(skraning, Qt::LeftButton);
    frmTengi *w = frmTengi::existing();
    ASSERT_NE(w, nullptr);
    auto *records = w->findChild<SpreadGrid *>(QStringLiteral("sprStengi"));
    EXPECT_EQ(column(records, 1), (QStringList{"01-0101", "01-0102", "01-0001"}));

    // Column 1, row 3 is 01-0001, the common part, as the list just checked shows. The active row
    // decides which record is linked.
    records->setActiveCell(1, 3);
    auto *tengja = w->findChild<QPushButton *>(QStringLiteral("butTengja"));
    EXPECT_TRUE(road.quotes(tengja->text())) << tengja->text().toStdString();
    // Offered to the demo user as the login leaves its rights.
    EXPECT_TRUE(tengja->isVisibleTo(w) && tengja->isEnabled());
    tengja->click();
    auto *saman = w->findChild<SpreadGrid *>(QStringLiteral("sprSaman"));
    // The list offers the other two records and leaves out 01-0001, which cannot be linked to
    // itself.
    EXPECT_EQ(column(saman, 1), (QStringList{QStringLiteral("01-0101"), QStringLiteral("01-0102")}));
    EXPECT_TRUE(road.says(QStringLiteral("01-0101 and 01-0102, are listed")));
    EXPECT_TRUE(road.quotes(w->findChild<QRadioButton *>(QStringLiteral("optAdferd_0"))->text()));
    w->findChild<QRadioButton *>(QStringLiteral("optAdferd_0"))->setChecked(true);
    server.clearLog();
    auto *stadfesta = w->findChild<QPushButton *>(QStringLiteral("Command3"));
    EXPECT_TRUE(road.quotes(stadfesta->text())) << stadfesta->text().toStdString();
    stadfesta->click();
    // 787 carries one group per flat, closed by "#": 01-0101 becomes '01','01','01' and 01-0102
    // becomes '01','01','02', followed by 0.0 and the unit's number. 522 names the common part in
    // the same split, 01-0001 as 01;00;01.
    EXPECT_EQ(server.requestLines({787, 522}),
              (QStringList{QStringLiteral("787\t0\t1;62;'01','01','01','0.0','2301401'#'01','01','02','0.0','2301402'#"),
                           QStringLiteral("522\t0\t100230;01;00;01;J;")}));
    // isHidden tells that the panel itself was hidden, the sign that the link was accepted and the
    // window is back at its list.
    EXPECT_TRUE(w->findChild<QFrame *>(QStringLiteral("panTengi"))->isHidden());
    EXPECT_EQ(boxes->texts(), QStringList());
}

// L100230 taken for its roads goes back to the register the way the hub road releases
// a parcel, "Hætta við skráningu" and Yes: the release is committed with no error box,
// the hub is the register's again and the parcel can be taken once more.
TEST_F(SettlementDemo, TheTakenParcelIsReleasedAndCanBeTakenAgain)
{
    ASSERT_NO_FATAL_FAILURE(openHub(demoRoad("Linking a common part"), true));
    server.clearLog();
    ASSERT_NO_FATAL_FAILURE(korvall::test::releaseHubParcel(*boxes));
    // The whole log is taken, not a choice of codes, so that a failure prints the full run of
    // requests around the release.
    const QStringList log = server.requestLines();
    EXPECT_TRUE(log.contains(QStringLiteral("580\t0\t100230;2001;1;"))) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("502\t0\t"))) << log.join(u'\n').toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("503\t0\t"))) << log.join(u'\n').toStdString();
    // The one box is the question whether to give up the changes. ASSERT stops here when there is
    // none, since last() needs a box to read.
    ASSERT_EQ(boxes->count(), 1) << boxes->texts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("Hætta við breytingar á lóðinni (L100230)")));
    QPushButton *take = hubButton("butVinnug");
    ASSERT_TRUE(take->isVisible() && take->isEnabled());
    QTest::mouseClick(take, Qt::LeftButton);
    EXPECT_EQ(gGagnagrunnur, 1);
    // Still the one box from the release: taking the parcel a second time raised none.
    EXPECT_EQ(boxes->count(), 1) << boxes->texts().join(u'\n').toStdString();
}

} // namespace
