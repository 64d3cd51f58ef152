// The demo register (scenarios/*.scn) as a new user reaches the properties of a
// valuation part: search 200102, its parts, the take into the working database,
// "&Skráning" on the garage (part 02), then "Fasteignir" of its building table.
#include "buildingtabledoors.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmfasteignir.h"
#include "frmnyrein.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubdemowalk.h"
#include "mainhooks.h"
#include "propertiesdoors.h"
#include "propertyfixture.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "valuationdoors.h"
#include "whenmodal.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using korvall::test::WhenModal;

namespace {

constexpr int kBilskur = 3; // the hub's row of part 02

class PropertiesDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
        savedWorklists = korvall::worklists::doors();
        savedValuation = korvall::valuation::doors();
        savedTable = korvall::buildingtable::doors();
        savedProperties = korvall::properties::doors();
        korvall::worklists::registerDoors();
        korvall::valuation::registerDoors();
        korvall::buildingtable::registerDoors();
        korvall::properties::registerDoors();
        ASSERT_TRUE(SaekjaRettindi());
        ASSERT_NO_FATAL_FAILURE(korvall::test::openDemoHubInWorkingData(*boxes));
        boxes->clear();
        server.clearLog();
    }
    void TearDown() override
    {
        frmNyRein::unloadWindow();
        frmVMhl::unloadWindow();
        frmVLand::unloadWindow();
        korvall::worklists::doors() = savedWorklists;
        korvall::valuation::doors() = savedValuation;
        korvall::buildingtable::doors() = savedTable;
        korvall::properties::doors() = savedProperties;
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gFaerslaBreytt = 0;
        gGagnagrunnur = 0;
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // The garage's "&Skráning" in the hub, then "Fasteignir" of its table; act runs
    // in the properties window and closes it.
    void openProperties(const std::function<void(frmFasteignir &)> &act)
    {
        settle();
        for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
            if (sub->widget() == frmVMhl::loaded())
                dud->mdiArea()->setActiveSubWindow(sub);
        frmVMhl::loaded()->sprVMhl()->setActiveCell(1, kBilskur);
        QTest::mouseClick(frmVMhl::loaded()->butSkra(), Qt::LeftButton);
        settle();
        frmNyRein *table = frmNyRein::loaded();
        ASSERT_NE(table, nullptr);
        WhenModal<frmFasteignir> user([&](frmFasteignir &w) {
            act(w);
            if (w.isVisible())
                QTest::mouseClick(w.cmdtilbaka(), Qt::LeftButton);
        });
        QTest::mouseClick(table->findChild<QPushButton *>(QStringLiteral("buttVott")), Qt::LeftButton);
        EXPECT_EQ(user.shown(), 1);
    }
    void settle()
    {
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != dud.get()) {
            QApplication::setActiveWindow(dud.get());
            QCoreApplication::processEvents();
        }
    }
    static QStringList rows(frmFasteignir &w)
    {
        QStringList t;
        QTreeWidget *list = w.lstvFasteignir();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            t << list->topLevelItem(i)->text(0) + " " + list->topLevelItem(i)->text(7);
        return t;
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    korvall::worklists::WorklistsDoors savedWorklists;
    korvall::valuation::ValuationDoors savedValuation;
    korvall::buildingtable::BuildingTableDoors savedTable;
    korvall::properties::PropertiesDoors savedProperties;
};

} // namespace

TEST_F(PropertiesDemo, ANewUserMakesAPropertyFromTheGarages)
{
    openProperties([&](frmFasteignir &w) {
        EXPECT_EQ(w.windowTitle(), "Fasteignir fyrir mhl 02");
        EXPECT_EQ(w.sveitarfelag(), "Lyngvíkurbær");
        EXPECT_EQ(rows(w), QStringList{"F2301403 Staðfest"});
        boxes->answer(6);
        QTest::mouseClick(w.cmdNyFasteign(), Qt::LeftButton);
        EXPECT_EQ(rows(w), (QStringList{"F2301403 Staðfest", "F2301404 Óstaðfest/Ný"}));
    });
    EXPECT_EQ(boxes->texts(), QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2301403"});
    const QString listi = "537\t0\t200102;2;200102;";
    EXPECT_EQ(server.requestLines({537, 787, 886}),
              (QStringList{listi, "787\t0\t1;8;2301403#;",
                           "886\t0\t0;200102;4455014;2301403;02;1110;Bílskúr;0; ;NYF;1;", listi}));
}

// Makes docs/properties.png from the demo data: run under Xvfb with the variable set to
// the file to write, e.g. (one command line)
//   KORVALL_PROPERTIES_SCREENSHOT=$PWD/docs/properties.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/properties/tests_properties
//   --gtest_filter=PropertiesDemo.Screenshot
TEST_F(PropertiesDemo, Screenshot)
{
    const QString shot = qEnvironmentVariable("KORVALL_PROPERTIES_SCREENSHOT");
    if (shot.isEmpty())
        GTEST_SKIP() << "KORVALL_PROPERTIES_SCREENSHOT not set";
    openProperties([&](frmFasteignir &w) {
        w.chksjaadramhl()->setChecked(true);
        for (int c = 0; c < 4; ++c)
            w.lstvFasteignir()->resizeColumnToContents(c);
        QTest::qWait(200);
        EXPECT_TRUE(w.grab().save(shot));
    });
}
