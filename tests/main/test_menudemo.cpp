// The demo register (scenarios/demo.scn, then landlist.scn) as a new user meets the
// menus: the report entries with their descriptions, and the parcel menu on the
// list of a location search, and "Afh.gögn" after the notifications were closed with
// "Skrár → Loka". Also makes docs/parcel-menu.png.
#include "mainfixture.h"

#include "demoroads.h"
#include "demoscenarios.h"
#include "deliverydoors.h"
#include "doors.h"
#include "frmleit.h"
#include "frmvheiti.h"
#include "frmvland.h"
#include "landbeidnir.h"
#include "landdoors.h"
#include "maindoors.h"
#include "maskededit.h"
#include "menutree.h"
#include "notandarettindi.h"
#include "nothingcut.h"
#include "ownersdoors.h"
#include "reportsdoors.h"
#include "spreadgrid.h"
#include "typing.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QProcess>
#include <QtTest/QTest>
#include <functional>

using korvall::SpreadGrid;
using namespace korvall::test;

namespace {

std::string text(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}

class DemoMenus : public MainTest
{
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        QString error;
        for (const char *file : {"demo.scn", "landlist.scn"})
            ASSERT_TRUE(server.loadScenario(QStringLiteral(KORVALL_SOURCE_DIR "/scenarios/") + QLatin1String(file),
                                            &error))
                << error.toStdString();
        openLink();
        gNotandanr = 2001;
        gNotandi = QStringLiteral("demo");
        Notandarettindi = UserRights();
        Notandarettindi.STADFESTA_MANNVIRKI = -1;
        Notandarettindi.TEIKN = -1;
        menu = dud->findChild<QMenu *>(QStringLiteral("mnuAfhendingar"));
    }
    void TearDown() override
    {
        if (menu)
            menu->hide();
        frmVLand::unloadWindow();
        MainTest::TearDown();
    }
    // The demo's location search 9100*: three parcels on Lyngbrekka and Heiðarsel.
    SpreadGrid *searchList()
    {
        dud->resize(1280, 860);
        dud->show();
        frmVLand *list = frmVLand::instance();
        list->opnaLeit(QStringLiteral("9100*"), LEITA_STADGREINI);
        return list->sprLand();
    }
    static void rightClick(SpreadGrid *g, int row)
    {
        const QPoint at = g->cellRect(5, row).center();
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, at);
    }

    QMenu *menu = nullptr;
};

} // namespace

TEST_F(DemoMenus, ReportEntriesOpenTheirQueryWithTheDemoDescriptions)
{
    dud->SmidaSkyrsluvalmynd();
    QStringList opened;
    const auto saved = korvall::reports::doors().frmFyrirspurnir;
    korvall::reports::doors().frmFyrirspurnir = [&opened](const QString &n, const QString &t, const QString &d) {
        opened << n + '|' + t + '|' + d;
    };
    for (const char *entry : {"mnuReport_0", "mnuReport_1", "mnuReport_2"})
        dud->menuAction(entry)->trigger();
    korvall::reports::doors().frmFyrirspurnir = saved;
    EXPECT_EQ(text(opened), text({"101|Landeignir eftir sveitarfélögum|Landeignir hvers sveitarfélags með "
                                  "flatarmáli og notkun.",
                                  "102|Matshlutar í vinnslu|Matshlutar sem notendur hafa tekið í vinnugrunn og "
                                  "ekki afhent.",
                                  "103|Afhendingar síðustu 30 daga|"}));
    EXPECT_EQ(boxes->count(), 0);
}

// The README's menu roads name the menu that holds each item, as the main window
// shows it after the demo login.
TEST_F(DemoMenus, TheReadmesMenuRoadsNameTheMenuThatHoldsEachItem)
{
    const DemoRoad messages = demoRoad("Messages");
    const DemoRoad settings = demoRoad("Settings");
    const DemoRoad deliveries = demoRoad("Deliveries");
    const DemoRoad stages = demoRoad("Building-stage reports");
    struct Case
    {
        const DemoRoad &road;
        const char *item;
    };
    const Case cases[] = {
        {messages, "mnuSkilabod"},     {settings, "mnuPrinter"},       {settings, "mnustillingar"},
        {settings, "mnuLina"},         {settings, "mnuBackColor"},     {settings, "mnuShadowColor"},
        {deliveries, "mnuAfhend"},     {stages, "mnuBreyttBstig"},     {stages, "mnuStadaBstigs"},
    };
    dud->applyMenuChanges(korvall::main::MenuRules::afterLogin(false));
    for (const Case &c : cases) {
        const DemoRoad &road = c.road;
        SCOPED_TRACE(road.title.toStdString() + ": " + c.item);
        QAction *item = dud->menuAction(c.item);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isVisible());
        QMenu *holder = nullptr;
        for (QMenu *m : dud->findChildren<QMenu *>())
            if (m->actions().contains(item))
                holder = m;
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(road.quotes(holder->title())) << holder->title().toStdString();
        const QString shown = item->text();
        EXPECT_TRUE(road.quotes(shown) || road.quotes(QString(shown).remove(u'&'))) << shown.toStdString();
        // The item follows its menu in the road's text.
        const QString written = road.quotes(shown) ? shown : QString(shown).remove(u'&');
        EXPECT_LT(road.text.indexOf(u'"' + holder->title() + u'"'), road.text.indexOf(u'"' + written + u'"'));
    }
}

// The README's parcel-menu road: every window its entries open is built, as the
// program registers its doors, so no entry answers that its window is not available
// yet, and the road says no such thing.
TEST_F(DemoMenus, EveryWindowOfTheParcelMenuIsBuilt)
{
    korvall::registerAllDoors();
    const struct
    {
        const char *window;
        bool built;
    } windows[] = {
        {"Afhendingarlisti", bool(korvall::delivery::doors().SaekjaAfhendingarsogu)},
        {"Frávísa til upprunaaðila", bool(korvall::delivery::doors().UndirbuaAfhendingu)},
        {"Landeignir", bool(korvall::worklists::doors().UppfaeraLandeignalista)},
        {"Tékklisti", bool(korvall::delivery::doors().FrmTekklisti)},
        {"Flokkar", bool(korvall::worklists::doors().frmSia)},
        {"Sveitarfélög", bool(korvall::worklists::doors().frmSiaSvfn)},
        {"Tegund landeigna", bool(korvall::worklists::doors().frmSiaLod)},
        {"Viðhengi", bool(korvall::reports::doors().frmVidhengi)},
        {"Eignaskipting", bool(korvall::owners::doors().frmEignaskipting)},
        {"Skjalaskráning", bool(korvall::reports::doors().frmByggSkjol)},
        {"Loftmynd", bool(korvall::main::doors().SkodaLoftmynd)},
        {"Breyta byggingarstigi", bool(korvall::valuation::doors().FrmMhlEiningarLF)},
        {"Athugasemdir", bool(korvall::reports::doors().frmAthugasemd)},
        {"Úrteknar landeignir", bool(korvall::land::doors().PrentaUrtekid)},
        {"Uppruni landeignar", bool(korvall::land::doors().PrentaUppruna)},
        {"Þinglýst skjöl", bool(korvall::reports::doors().frmskjalalisti)},
    };
    for (const auto &w : windows)
        EXPECT_TRUE(w.built) << w.window;
    EXPECT_FALSE(demoRoad("The parcel menu").says(QStringLiteral("not built yet")));
}

TEST_F(DemoMenus, HolderCheckOnTheDemoListNamesWhoHoldsTheParcel)
{
    SpreadGrid *list = searchList();
    ASSERT_EQ(list->text(18, 2), QStringLiteral("910102"));
    rightClick(list, 2);
    ASSERT_TRUE(menu->isVisible());
    QAction *check = dud->menuAction("mnuAthVinnugrunn");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(check).center());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text.toStdString(), "Notandi Demó Notandason er með lóðina í vinngrunn");
}

// "Vinnugögn", then "&Tilkynningar" from the menu, closed with "Skrár → Loka": the
// search window's "Afh.gögn" still asks for the delivered data and shows the list, and
// the list's own "Afh.gögn" still asks for the user's deliveries.
TEST_F(DemoMenus, DeliveredDataAnswersAfterTheNotificationsWereClosedWithLoka)
{
    // Every scenario of the demo, as tools/run-demo.sh loads them.
    const QDir scenarios(QStringLiteral(KORVALL_SOURCE_DIR "/scenarios"));
    for (const QString &file : scenarios.entryList({QStringLiteral("*.scn")}, QDir::Files, QDir::Name)) {
        if (file == QLatin1String("demo.scn") || file == QLatin1String("landlist.scn"))
            continue;
        QString error;
        ASSERT_TRUE(server.loadScenario(scenarios.filePath(file), &error)) << error.toStdString();
    }
    dud->resize(1280, 860);
    dud->show();
    dud->menuAction("mnuSyslumTilkynning")->setVisible(true);
    frmLeit::Birta();
    frmLeit *leit = frmLeit::loaded();
    ASSERT_NE(leit, nullptr);
    QTest::mouseClick(leit->butVinnug(0), Qt::LeftButton);
    ASSERT_NE(frmVLand::loaded(), nullptr);
    dud->menuAction("mnuSyslumTilkynning")->trigger();
    QMdiSubWindow *notices = dud->mdiArea()->activeSubWindow();
    ASSERT_NE(notices, nullptr);
    ASSERT_EQ(notices->objectName(), QStringLiteral("frmTilkynningFrame"));
    dud->menuAction("mnuLoka")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(boxes->texts().isEmpty()) << text(boxes->texts());

    server.clearLog();
    ASSERT_NE(frmLeit::loaded(), nullptr);
    QTest::mouseClick(frmLeit::loaded()->butVinnug(1), Qt::LeftButton);
    EXPECT_EQ(server.requestLines({273}).size(), 1) << text(server.requestLines());
    frmVLand *list = frmVLand::loaded();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(dud->mdiArea()->activeSubWindow(), list->parentWidget());
    EXPECT_EQ(list->butMeira()->text(), QStringLiteral("Afh.gögn"));
    server.clearLog();
    QTest::mouseClick(list->butMeira(), Qt::LeftButton);
    EXPECT_EQ(server.requestLines({279}).size(), 1) << text(server.requestLines());
}

// Makes docs/parcel-menu.png: run under Xvfb with KORVALL_MENU_SCREENSHOT set to the
// file to write (one command line):
//   KORVALL_MENU_SCREENSHOT=$PWD/docs/parcel-menu.png QT_QPA_PLATFORM=xcb
//     xvfb-run -a -s '-screen 0 1280x860x24'
//     build/tests/main/tests_main --gtest_filter=DemoMenus.Screenshot
TEST_F(DemoMenus, Screenshot)
{
    server.on(114).result(1);
    // As after the demo login and a location search in the search window.
    dud->panNot()->setText(QStringLiteral("Demó Notandason"));
    dud->panVer()->setText(QStringLiteral("2001"));
    dud->menuAction("mnuSyslumTilkynning")->setVisible(true);
    dud->menuAction("mnuSiur")->setEnabled(false);
    SpreadGrid *list = searchList();
    // As they open: no key, label or date cut, every button inside its window.
    // "Skjalaskráning" stands between two buttons: no room to widen it.
    korvall::test::expectNothingCut(dud.get());
    const QString shot = qEnvironmentVariable("KORVALL_MENU_SCREENSHOT");
    if (shot.isEmpty())
        return;
    dud->move(0, 0);
    QTest::qWait(500);
    rightClick(list, 2);
    QTest::qWait(1000);
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
                       QStringLiteral("%1x%2+0+0").arg(dud->width()).arg(dud->height()), QStringLiteral("+repage"),
                       shot});
    EXPECT_TRUE(QFile::exists(shot));
}

// docs/main-window.png and docs/parcel-list.png from the demo data: the main window as
// the login leaves it with the search window, then the README's street-name search
// chosen into the land-parcel list; at their opening sizes nothing is cut. Run under
// Xvfb with KORVALL_MAINWINDOW_SCREENSHOT and KORVALL_PARCELLIST_SCREENSHOT set to the
// files to write (tools/renew-screenshots.sh).
TEST_F(DemoMenus, MainWindowAndStreetSearchScreenshots)
{
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    dud->panNot()->setText(QStringLiteral("Demó Notandason"));
    dud->panVer()->setText(QStringLiteral("2001"));
    dud->resize(1280, 860);
    dud->show();
    dud->move(0, 0);
    frmLeit::Birta();
    frmLeit *leit = frmLeit::loaded();
    ASSERT_NE(leit, nullptr);
    QCoreApplication::processEvents();
    korvall::test::expectNothingCut(dud.get());
    const QString mainShot = qEnvironmentVariable("KORVALL_MAINWINDOW_SCREENSHOT");
    if (!mainShot.isEmpty()) {
        QTest::qWait(500);
        EXPECT_TRUE(dud->grab().save(mainShot));
    }

    const korvall::test::DemoRoad road = korvall::test::demoRoad("Heiti");
    korvall::test::typeText(leit->txtHeiti(), road.input(0));
    QTest::keyClick(leit->txtHeiti(), Qt::Key_Return);
    frmVHeiti *names = frmVHeiti::loaded();
    ASSERT_NE(names, nullptr);
    names->sprHeiti()->setActiveCell(1, 3);
    QTest::mouseClick(names->VeljaCMD(), Qt::LeftButton);
    ASSERT_NE(frmVLand::loaded(), nullptr);
    EXPECT_EQ(frmVLand::loaded()->sprLand()->text(4, 1), "L200103");
    korvall::test::expectNothingCut(dud.get());
    const QString listShot = qEnvironmentVariable("KORVALL_PARCELLIST_SCREENSHOT");
    if (!listShot.isEmpty()) {
        QTest::qWait(500);
        EXPECT_TRUE(dud->grab().save(listShot));
    }
}

// The search window's lists in the README's order, in one land-parcel list window as
// the user gets it: the street names of a search and the parcel chosen from them, the
// working data, the data delivered in the period ("Afh.gögn", with its filters and
// status boxes) and the user's own deliveries. In each, every text whole and no
// control drawn over another's text.
TEST_F(DemoMenus, TheSearchWindowsListsShowEveryTextWhole)
{
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    dud->panNot()->setText(QStringLiteral("Demó Notandason"));
    dud->panVer()->setText(QStringLiteral("2001"));
    dud->resize(1280, 860);
    dud->show();
    frmLeit::Birta();
    frmLeit *leit = frmLeit::loaded();
    ASSERT_NE(leit, nullptr);
    const struct
    {
        const char *list;
        std::function<void()> open;
        std::function<QString()> shows;
    } steps[] = {
        {"the street names of a search",
         [leit] {
             korvall::test::typeText(leit->txtHeiti(), korvall::test::demoRoad("Heiti").input(0));
             QTest::keyClick(leit->txtHeiti(), Qt::Key_Return);
         },
         [] { return frmVHeiti::loaded() ? frmVHeiti::loaded()->sprHeiti()->text(1, 3) : QString(); }},
        {"the parcel chosen from them",
         [] {
             frmVHeiti::loaded()->sprHeiti()->setActiveCell(1, 3);
             QTest::mouseClick(frmVHeiti::loaded()->VeljaCMD(), Qt::LeftButton);
         },
         [] { return frmVLand::loaded()->sprLand()->text(4, 1); }},
        {"Vinnugögn", [leit] { QTest::mouseClick(leit->butVinnug(0), Qt::LeftButton); },
         [] { return frmVLand::loaded()->butMeira()->text(); }},
        {"Afh.gögn", [leit] { QTest::mouseClick(leit->butVinnug(1), Qt::LeftButton); },
         [] { return frmVLand::loaded()->butMeira()->text(); }},
        {"the user's own deliveries",
         [] { QTest::mouseClick(frmVLand::loaded()->butMeira(), Qt::LeftButton); },
         [] { return frmVLand::loaded()->butMeira()->text(); }},
        // A list window loaded for the delivered data is the wide one, with its filters.
        {"Afh.gögn in a list window of its own",
         [leit] {
             frmVLand::unloadWindow();
             QTest::mouseClick(leit->butVinnug(1), Qt::LeftButton);
         },
         [] { return frmVLand::loaded()->butMeira()->text(); }},
    };
    const QStringList shown = {"Lyngvíkurvegur 16a", "L200103", "M&eira", "Afh.gögn", "Afh.gögn", "Afh.gögn"};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].list);
        steps[i].open();
        QCoreApplication::processEvents();
        ASSERT_NE(frmVLand::loaded() || frmVHeiti::loaded(), false);
        EXPECT_EQ(steps[i].shows(), shown.at(int(i)));
        korvall::test::expectNothingCut(dud.get());
    }
    EXPECT_TRUE(boxes->texts().isEmpty()) << text(boxes->texts());
}
