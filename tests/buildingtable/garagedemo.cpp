/*
 * Stages the demo register for garage tests and drives it through the hub's own windows with mouse
 * clicks. SetUp copies the global door tables before registering the real ones, and TearDown
 * closes the three windows first, then writes the copies back and only then destroys the main
 * window. The tests read the outcome from the fake server's request log, the answered boxes and
 * the table window.
 */
#include "garagedemo.h"

#include "dud.h"
#include "faerslur.h"
#include "frmnyrein.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubdemowalk.h"
#include "mainhooks.h"
#include "rettindi.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {
constexpr int kBilskur = 3; // the hub's row of part 02
}

GarageTableDemo::GarageTableDemo() = default;
GarageTableDemo::~GarageTableDemo() = default;

void GarageTableDemo::SetUp()
{
    LinkTest::SetUp();
    openLink();
    ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
    m_savedWorklists = korvall::worklists::doors();
    m_savedValuation = korvall::valuation::doors();
    m_savedTable = korvall::buildingtable::doors();
    korvall::worklists::registerDoors();
    korvall::valuation::registerDoors();
    korvall::buildingtable::registerDoors();
    ASSERT_TRUE(SaekjaRettindi());
    ASSERT_NO_FATAL_FAILURE(prepare());

    // Search 200102, its row, "&Matshlutar", "&Vinnugrunnur" (the linked parcel along).
    ASSERT_NO_FATAL_FAILURE(korvall::test::openDemoHubInWorkingData(*boxes));
    // Start-up and the walk to the hub leave boxes and requests behind; dropping them last means a
    // test counts only what its own steps cause.
    boxes->clear();
    server.clearLog();
}

void GarageTableDemo::TearDown()
{
    frmNyRein::unloadWindow();
    frmVMhl::unloadWindow();
    frmVLand::unloadWindow();
    korvall::worklists::doors() = m_savedWorklists;
    korvall::valuation::doors() = m_savedValuation;
    korvall::buildingtable::doors() = m_savedTable;
    restore();
    korvall::setMainWindowHooks(nullptr);
    dud.reset();
    // Objects handed to deleteLater() would otherwise wait for an event loop; this deletes them
    // now, while the link and shared state are still up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    korvall::test::setShared(gGagnagrunnur, 0);
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

frmNyRein *GarageTableDemo::openTable()
{
    settle();
    for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
        if (sub->widget() == frmVMhl::loaded())
            dud->mdiArea()->setActiveSubWindow(sub);
    // The cell is column 1, row 3; the press on butSkra follows it, so the active row has to be
    // set first.
    frmVMhl::loaded()->sprVMhl()->setActiveCell(1, kBilskur);
    QTest::mouseClick(frmVMhl::loaded()->butSkra(), Qt::LeftButton);
    settle();
    return frmNyRein::loaded();
}

void GarageTableDemo::click(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    settle();
}

void GarageTableDemo::settle()
{
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != dud.get()) {
        QApplication::setActiveWindow(dud.get());
        QCoreApplication::processEvents();
    }
}

QStringList GarageTableDemo::sent(std::initializer_list<int> codes) const
{
    return server.requestLines(QList<int>(codes));
}
