/*
 * Runs the hub window in a small main window built by hand, against the test server. SetUp fixes
 * the user, the land and the other globals the hub starts from, and empties the doors of the other
 * subsystems, so a test fills in just those it wants to watch. open() turns parts into the reply
 * to 660 and shows the hub in one of its modes; sent() then lists what went over the link.
 * TearDown closes the hub before the main window and the doors it works with.
 */
#include "hubfixture.h"

#include "faerslur.h"
#include "frmvmhl.h"
#include "hubrows.h"
#include "notandarettindi.h"
#include "sharedstate.h"
#include "statusline.h"
#include "valinlandeign.h"
#include "windowhelpers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QTest>

namespace hub {

QString Part::line() const
{
    // The reply's 17 fields in column order, each closed by a semicolon, the last one too. A new
    // field must go in at its place in the reply, since position alone tells the fields apart.
    return QStringList{mhl,    efj,    notkun,     teg,      texti,   dags,     heinum,  lodHeinum, gata,
                       husnr,  rummal, skiptitala, hlutfall, adferd,  grunnur,  landnr,  fjoleign}
               .join(QLatin1Char(';'))
        + QLatin1Char(';');
}

QStringList lines(const QList<Part> &parts)
{
    QStringList out;
    for (const Part &p : parts)
        out << p.line();
    return out;
}

void HubTest::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 321;
    gZuzeraduraui = 0;
    korvall::test::setShared(gMalsnr, 0);
    gAdgerdKodi = 0;
    gDateSign = QStringLiteral(".");
    Notandarettindi = UserRights();
    korvall::test::setShared(gLandnr, kLand);
    gBirtLandnr = kBirt;
    gLandeignHeiti = kHeiti;
    gSvfnByggd = QStringLiteral("100001");
    gLodarnr = QStringLiteral("0012");
    gValinSvfn = QStringLiteral("9100*");
    server.setDefault("0", "0");

    main = std::make_unique<QMainWindow>();
    mdi = new QMdiArea(main.get());
    main->setCentralWidget(mdi);
    panBas = new QLabel(main.get());
    panBas->setObjectName(QStringLiteral("panBas"));
    mnuVidhengi = new QMenu(QStringLiteral("Viðhengi"), main.get());
    mnuVidhengi->setObjectName(QStringLiteral("mnuVidhengi"));
    mnuVidhengi->addAction(QStringLiteral("Skoða viðhengi"));
    mnuskraesk = mnuVidhengi->addAction(QStringLiteral("Skrá Esk prósentur"));
    mnuskraesk->setObjectName(QStringLiteral("mnuskraesk"));
    // Hidden from the start, so a test that finds it visible knows the code under test showed it.
    mnuskraesk->setVisible(false);
    main->resize(1200, 800);
    korvall::setMdiArea(mdi);
    main->show();
    main->activateWindow();
    // Focus and key input need an active window, so the set-up waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));

    m_worklists = korvall::worklists::doors();
    m_valuation = korvall::valuation::doors();
    m_buildingtable = korvall::buildingtable::doors();
    m_owners = korvall::owners::doors();
    m_delivery = korvall::delivery::doors();
    m_groups = korvall::groups::doors();
    m_land = korvall::land::doors();
    // The hub and the group routines are this subsystem's own; the list's reload and
    // the windows of the other subsystems are not there until a test stands in.
    korvall::worklists::registerDoors();
    korvall::worklists::doors().UppfaeraLandeignalista = {};
    korvall::valuation::doors() = {};
    korvall::buildingtable::doors() = {};
    korvall::owners::doors() = {};
    korvall::delivery::doors() = {};
    korvall::groups::doors() = {};
    korvall::land::doors() = {};
    // Drops the requests made while the link was set up, so that sent() starts with the test's
    // own.
    server.clearLog();
}

void HubTest::TearDown()
{
    // Gone without the switch back: the server of the test is closing.
    korvall::test::setShared(gGagnagrunnur, 0);
    // Unloaded while the workspace and the test's doors still stand; the saved doors come back
    // only after the window is gone.
    frmVMhl::unloadWindow();
    korvall::setMdiArea(nullptr);
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    korvall::worklists::doors() = m_worklists;
    korvall::valuation::doors() = m_valuation;
    korvall::buildingtable::doors() = m_buildingtable;
    korvall::owners::doors() = m_owners;
    korvall::delivery::doors() = m_delivery;
    korvall::groups::doors() = m_groups;
    korvall::land::doors() = m_land;
    // The run state goes back to the program's start before the next test (test_main).
    LinkTest::TearDown();
}

frmVMhl *HubTest::open(Hamur hamur, const QList<Part> &parts, bool notTaken)
{
    // In place before the hub asks. It is not limited to one use, so a reload gets the same rows.
    server.on(660).reply(lines(parts));
    // Loaded first: its load selects the register database.
    frmVMhl::instance();
    korvall::test::setShared(gGagnagrunnur, hamur == Hamur::Skra ? 0 : 1);
    // Skra gives database 0 with changes on, Skodun database 1 with changes off, and any other
    // mode database 1 with changes on. The mode passed below is the same number as the database,
    // so the two must be kept in step.
    gMaBreytaGognum = hamur == Hamur::Skodun ? 0 : 1;
    BirtaMatshluta(kLand, hamur == Hamur::Skra ? 0 : 1, notTaken);
    QApplication::processEvents();
    return frmVMhl::loaded();
}

QStringList HubTest::sent(std::initializer_list<int> without) const
{
    QStringList out;
    for (const auto &r : server.requests())
        if (std::find(without.begin(), without.end(), r.code) == without.end())
            out << QStringLiteral("%1\t%2\t%3").arg(r.code).arg(r.flag).arg(r.payload);
    return out;
}

} // namespace hub
