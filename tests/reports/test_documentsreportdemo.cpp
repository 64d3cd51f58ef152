// "Skjöl" of the link-record window on the demo register, as a new user reaches it:
// the demo user logged in, parcel 200102 searched, its hub in the working database,
// "S&kráning", the house's row of the valuation units: the report "Skjöl á eign" of
// what the register book holds on it, in the preview.
#include "documentsfixture.h"
#include "frmtengi.h"
#include "hubdemowalk.h"
#include "rettindi.h"
#include "sharedstate.h"
#include "subwindow.h"

#include <QTabBar>
#include <QTabWidget>

using korvall::SpreadGrid;

namespace {

// SetUp walks the demo user as far as the open hub; the test takes over from there. TearDown
// closes the windows that walk can leave open before it lets go of dud and boxes, and the link
// goes last.
class DocumentsReportDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        // Fills boxes and dud, both null until here. The steps below dereference boxes, so a fatal
        // failure has to end SetUp.
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        korvall::registerAllDoors();
        ASSERT_TRUE(SaekjaRettindi());
        ASSERT_NO_FATAL_FAILURE(korvall::test::openDemoHubInWorkingData(*boxes));
        // Forgets the boxes met on the way in, so the test's last check sees only those its own
        // steps raise.
        boxes->clear();
    }
    void TearDown() override
    {
        frmskyrslur::instance()->hide();
        // Null when the test stopped before the window was opened.
        if (frmTengi *w = frmTengi::existing())
            korvall::deleteWithFrame(w);
        frmVMhl::unloadWindow();
        frmVLand::unloadWindow();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        // No event loop runs here, so objects waiting on deleteLater() would otherwise outlive
        // this test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        korvall::test::setShared(gGagnagrunnur, 0);
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
};

} // namespace

TEST_F(DocumentsReportDemo, TheHousesRegisterBookEntriesPrintFromTheLinkRecordWindow)
{
    QTest::mouseClick(frmVMhl::loaded()->butSMat(), Qt::LeftButton);
    frmTengi *w = frmTengi::existing();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("tabLod"));
    // Tab indexes count from 0, so this is the second tab.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    auto *units = w->findChild<SpreadGrid *>(QStringLiteral("sprFaste"));
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->text(1, 1), "2301401");
    QTest::mouseClick(units->viewport(), Qt::LeftButton, {}, units->cellRect(2, 1).center());
    server.clearLog();
    // click() returns after its slots have run and the preview is not modal, so the checks follow
    // without waiting.
    w->findChild<QPushButton *>(QStringLiteral("cmdSkodaSkjol"))->click();

    EXPECT_EQ(server.requestLines(QList<int>{211}), QStringList{"211\t40\t2301401;"});
    frmskyrslur &preview = *frmskyrslur::instance();
    ASSERT_TRUE(preview.isVisible());
    QStringList texts;
    for (int p = 0; p < preview.VSskyrsla().pageCount(); ++p)
        texts << korvall::test::pageTexts(preview.VSskyrsla(), p);
    // The list matches whole strings, not parts of them, so the title line needs both spaces
    // before 010101.
    for (const char *expected : {"Skjöl á eign", "2301401 Lyngvíkurvegur 14  010101", "Þinglýstur eigandi / eigendur",
                                 "270282-3319", "Gunnar Ólafsson", "Kvaðir", "Umferðarréttur að bílskúr um lóð",
                                 "* Móttekin óinnfærð skjöl", "Hvelvang"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'\n').toStdString();
}
