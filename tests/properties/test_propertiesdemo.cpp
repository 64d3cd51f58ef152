// The demo register (scenarios/*.scn) as a new user reaches the properties of a
// valuation part: search 200102, its parts, the take into the working database,
// "&Skráning" on the garage (part 02), then "Fasteignir" of its building table.
#include "demoroads.h"
#include "buildingtabledoors.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmbrfnum.h"
#include "frmfasteignir.h"
#include "frmnyrein.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "garagedemo.h"
#include "hubdemowalk.h"
#include "mainhooks.h"
#include "propertiesdoors.h"
#include "propertyfixture.h"
#include "rettindi.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"
#include "valuationdoors.h"
#include "whenmodal.h"
#include "worklistsdoors.h"
#include "nothingcut.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using korvall::test::WhenModal;

namespace {

class PropertiesDemo : public GarageTableDemo
{
protected:
    void prepare() override { korvall::properties::registerDoors(); }
    void restore() override { korvall::properties::doors() = savedProperties; }

    // The garage's "&Skráning" in the hub, then "Fasteignir" of its table; act runs
    // in the properties window and closes it.
    void openProperties(const std::function<void(frmFasteignir &)> &act)
    {
        frmNyRein *table = openTable();
        ASSERT_NE(table, nullptr);
        WhenModal<frmFasteignir> user([&](frmFasteignir &w) {
            act(w);
            if (w.isVisible())
                QTest::mouseClick(w.cmdtilbaka(), Qt::LeftButton);
        });
        QTest::mouseClick(table->findChild<QPushButton *>(QStringLiteral("buttVott")), Qt::LeftButton);
        EXPECT_EQ(user.shown(), 1);
    }
    static QStringList rows(frmFasteignir &w)
    {
        QStringList t;
        QTreeWidget *list = w.lstvFasteignir();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            t << list->topLevelItem(i)->text(0) + " " + list->topLevelItem(i)->text(7);
        return t;
    }

    korvall::properties::PropertiesDoors savedProperties = korvall::properties::doors();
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
        const korvall::test::DemoRoad road = korvall::test::demoRoad("Properties");
        EXPECT_TRUE(road.quotes(w.cmdNyFasteign()->text().remove(u'&'))) << w.cmdNyFasteign()->text().toStdString();
        EXPECT_TRUE(road.says(QStringLiteral("a new property F2301404 \"Óstaðfest/Ný\"")));
    });
    EXPECT_EQ(boxes->texts(), QStringList{"Stofna fasteign uppúr eftirfarandi fasteignum F2301403"});
    const QString listi = "537\t0\t200102;2;200102;";
    EXPECT_EQ(server.requestLines({537, 787, 886}),
              (QStringList{listi, "787\t0\t1;8;2301403#;",
                           "886\t0\t0;200102;4455014;2301403;02;1110;Bílskúr;0; ;NYF;1;", listi}));
}

// "Skipta út fastanúmeri" on the garage's row of "Eignarhlutar", the number the road
// gives taken: the parts read again show the garage's unit under its new number.
TEST_F(PropertiesDemo, TheOwnershipPartsShowTheChangedNumber)
{
    frmNyRein *table = openTable();
    ASSERT_NE(table, nullptr);
    QTabBar *tabs = table->tabLysing()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(5).center());
    settle();
    korvall::SpreadGrid *parts = table->sprEignir();
    ASSERT_EQ(parts->text(1, 1), "2301403");
    server.clearLog();
    const QPoint at = parts->cellRect(3, 1).center();
    QTest::mousePress(parts->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(parts->viewport(), Qt::RightButton, {}, at);
    settle();
    auto *menu = dud->findChild<QMenu *>(QStringLiteral("mnuBrFnum"));
    ASSERT_TRUE(menu && menu->isVisible());
    const QString number = korvall::test::demoRoad("Properties").input(2);
    WhenModal<frmBrFnum> change([&](frmBrFnum &w) {
        korvall::test::typeText(w.findChild<QLineEdit *>(QStringLiteral("txtNfnum")), number);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("butStadfesta")), Qt::LeftButton);
    });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(dud->menuAction("mnuBreytaFnum")).center());
    settle();
    EXPECT_EQ(change.shown(), 1);
    EXPECT_EQ(number, "2301405");
    const QStringList changed = sent({391, 249});
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(1), "249\t40\t200102;02;");
    ASSERT_EQ(parts->maxRows(), 1);
    EXPECT_EQ(parts->text(1, 1) + ' ' + parts->text(3, 1) + ' ' + parts->text(9, 1), "2301405 0101 F2301405");
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();

    // "Fasteignir" then lists the garage's property under its new number, on the part
    // and on the whole parcel.
    QStringList listed;
    WhenModal<frmFasteignir> properties([&](frmFasteignir &w) {
        listed = rows(w);
        w.chksjaadramhl()->click();
        listed << rows(w);
        QTest::mouseClick(w.cmdtilbaka(), Qt::LeftButton);
    });
    QTest::mouseClick(table->findChild<QPushButton *>(QStringLiteral("buttVott")), Qt::LeftButton);
    settle();
    EXPECT_EQ(properties.shown(), 1);
    EXPECT_EQ(listed, (QStringList{"F2301405 Staðfest", "F2301401 Staðfest", "F2301402 Óstaðfest/Ný", "F2301405 Staðfest"}));
}

// Makes docs/properties.png from the demo data: run under Xvfb with the variable set to
// the file to write, e.g. (one command line)
//   KORVALL_PROPERTIES_SCREENSHOT=$PWD/docs/properties.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/properties/tests_properties
//   --gtest_filter=PropertiesDemo.Screenshot
TEST_F(PropertiesDemo, Screenshot)
{
    const QString shot = qEnvironmentVariable("KORVALL_PROPERTIES_SCREENSHOT");
    openProperties([&](frmFasteignir &w) {
        // As it opens: no key, label or date cut, every button inside the window.
        korvall::test::expectNothingCut(&w);
        if (shot.isEmpty())
            return;
        w.chksjaadramhl()->setChecked(true);
        for (int c = 0; c < 4; ++c)
            w.lstvFasteignir()->resizeColumnToContents(c);
        QTest::qWait(200);
        EXPECT_TRUE(w.grab().save(shot));
    });
}
