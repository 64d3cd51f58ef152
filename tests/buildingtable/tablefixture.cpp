#include "tablefixture.h"

#include "buildingtabledoors.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmnyrein.h"
#include "hubopen.h"
#include "mainhooks.h"
#include "notandarettindi.h"
#include "registerviewdoors.h"
#include "sharedstate.h"
#include "statusline.h"
#include "worklistsdoors.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace tafla {

namespace {
// One set of copies for the whole file, so only one fixture may be between SetUp and TearDown at a
// time; a second SetUp would save the already replaced doors.
korvall::worklists::WorklistsDoors savedWorklists;
korvall::buildingtable::BuildingTableDoors savedTable;
korvall::registerview::RegisterViewDoors savedRegisterView;
UserRights savedRights;
} // namespace

BuildingTable::BuildingTable() = default;
BuildingTable::~BuildingTable() = default;

void BuildingTable::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 5;
    korvall::test::setShared(gGagnagrunnur, 1);
    gMaBreyta = 1;
    gMaBreytaGognum = 1;
    gDateSign = QStringLiteral(".");
    gBirtLandnr = kBirtLandnr;
    savedRights = Notandarettindi;
    boxes = std::make_unique<korvall::test::BoxAnswers>();
    boxLoop = std::make_unique<korvall::test::BoxesInTheirOwnLoop>();

    dud = std::make_unique<Dud>();
    dud->show();
    QApplication::setActiveWindow(dud.get());
    korvall::setMainWindowHooks(dud.get());

    savedWorklists = korvall::worklists::doors();
    savedTable = korvall::buildingtable::doors();
    // SetUp does not touch these doors itself; the copy lets TearDown undo whatever a test puts
    // there.
    savedRegisterView = korvall::registerview::doors();
    korvall::buildingtable::registerDoors();
    // The lambda holds this fixture's pointer, so it must be out of the global doors before the
    // fixture is destroyed; TearDown's restore sees to that.
    korvall::worklists::doors().BirtaMatshluta = [this](const QString &landnr, int mode, bool notOffered) {
        hubReloads << QStringLiteral("%1;%2;%3").arg(landnr).arg(mode).arg(notOffered);
    };
    // The stand-in hub shows the parcel of every part window that closes, in the mode of
    // the link's database: the reload of that parcel goes to it as such.
    korvall::worklists::doors().EndurhladaMatshluta = [](const QString &landnr) {
        // The door is looked up at call time, so a test that replaces BirtaMatshluta receives
        // these reloads too. With the database at 1, a reload of 100200 is logged as "100200;1;0".
        korvall::worklists::doors().BirtaMatshluta(landnr, gGagnagrunnur, false);
        return true;
    };

    // The description's code tables and the database switch; added last, so that a
    // test's own answers come first.
    server.rules(QStringLiteral("when 315 \"BYGGEFNI;\"\nreply 1;Steinsteypa;\nreply 2;Timbur;\n"
                                "when 315 \"BSTIG2;\"\nreply 3;Fokhelt;\nreply 7;Fullgert;\n"
                                "when 315 \"TBSTIG;\"\nreply 1;Áætlað;\nreply 2;Metið;\n"
                                "when 109\nstatus result=0\n"));
}

void BuildingTable::TearDown()
{
    frmNyRein::unloadWindow();
    korvall::worklists::doors() = savedWorklists;
    korvall::buildingtable::doors() = savedTable;
    korvall::registerview::doors() = savedRegisterView;
    Notandarettindi = savedRights;
    // Cleared before the main window is destroyed, so the global hooks never point at a dead
    // object.
    korvall::setMainWindowHooks(nullptr);
    dud.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gBirtLandnr.clear();
    boxLoop.reset();
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

frmNyRein *BuildingTable::open(const QString &mhl, const QString &haus)
{
    // The header answers a single 612 with payload "100200;01;" for the default part, so each
    // further opening has to serve its own.
    server.on(612, kLandnr + QLatin1Char(';') + mhl + QLatin1Char(';')).reply({haus}).once();
    korvall::worklists::OpnaEftirTegund(QStringLiteral("M"), kLandnr, mhl, 0, QStringLiteral("1"));
    settle();
    return frmNyRein::loaded();
}

frmNyRein *BuildingTable::window() const
{
    return frmNyRein::loaded();
}

QStringList BuildingTable::sent(std::initializer_list<int> codes) const
{
    // No codes means no filter, hence the overload without a list.
    if (codes.size() == 0)
        return server.requestLines();
    return server.requestLines(QList<int>(codes));
}

void BuildingTable::serve(int code, const QStringList &lines, const QString &mhl)
{
    // Unlike the header in open(), this answer is not limited to one request, so reloads of the
    // same part get it again.
    server.on(code, kLandnr + QLatin1Char(';') + mhl + QLatin1Char(';')).reply(lines);
}

void BuildingTable::refuse(int code, int result, const QString &mhl)
{
    server.on(code, kLandnr + QLatin1Char(';') + mhl + QLatin1Char(';')).sql(result);
}

void BuildingTable::clickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    settle();
}

void BuildingTable::settle()
{
    QCoreApplication::processEvents();
    // If another window has become active, the main window is activated again and events run a
    // second time to deliver that change.
    if (QApplication::activeWindow() != dud.get()) {
        QApplication::setActiveWindow(dud.get());
        QCoreApplication::processEvents();
    }
}

void BuildingTableOnDemo::SetUp()
{
    BuildingTable::SetUp();
    QString error;
    ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
    // Has to follow the base SetUp, which sets the user number to 5.
    gNotandanr = 2001;
}

frmNyRein *BuildingTableOnDemo::openGarage()
{
    QWidget *w = OpnaSkraningartoflu(QStringLiteral("200102"), QStringLiteral("02"));
    settle();
    // The cast gives null both when no window came back and when it is of another class.
    return qobject_cast<frmNyRein *>(w);
}

} // namespace tafla
