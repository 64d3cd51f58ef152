/*
 * Brings a demo user to an open hub in the working database and puts the doors and the main window
 * back afterwards. SetUp goes from the link to the user, the doors, the rights and, if asked, the
 * hub. Each step needs the one before it, so a failed one ends the setup.
 */
#include "hubdemo.h"

#include "dud.h"
#include "faerslur.h"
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
#include <QTest>

ValuationHubDemo::ValuationHubDemo(bool hubInSetUp)
    : m_hubInSetUp(hubInSetUp)
{
}

ValuationHubDemo::~ValuationHubDemo() = default;

void ValuationHubDemo::SetUp()
{
    LinkTest::SetUp();
    openLink();
    ASSERT_NO_FATAL_FAILURE(korvall::test::startDemoUser(server, boxes, dud));
    m_savedWorklists = korvall::worklists::doors();
    m_savedValuation = korvall::valuation::doors();
    korvall::worklists::registerDoors();
    korvall::valuation::registerDoors();
    ASSERT_TRUE(SaekjaRettindi());
    if (m_hubInSetUp) {
        ASSERT_NO_FATAL_FAILURE(openHub());
    }
}

void ValuationHubDemo::TearDown()
{
    // Windows close from the inside out, parts before hub before parcel list, while the doors and
    // the main window they use still exist.
    unloadWindows();
    frmVMhl::unloadWindow();
    frmVLand::unloadWindow();
    korvall::worklists::doors() = m_savedWorklists;
    korvall::valuation::doors() = m_savedValuation;
    korvall::setMainWindowHooks(nullptr);
    dud.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    korvall::test::setShared(gGagnagrunnur, 0);
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

void ValuationHubDemo::openHub()
{
    ASSERT_NO_FATAL_FAILURE(korvall::test::openDemoHubInWorkingData(*boxes));
    // The boxes and requests of the opening are dropped, so a test sees just its own.
    boxes->clear();
    server.clearLog();
}

void ValuationHubDemo::settle()
{
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != dud.get()) {
        QApplication::setActiveWindow(dud.get());
        QCoreApplication::processEvents();
    }
}

void ValuationHubDemo::openRow(int row)
{
    settle();
    // The hub is brought to the front first, as a part window opened earlier may cover it.
    for (QMdiSubWindow *sub : dud->mdiArea()->subWindowList())
        if (sub->widget() == frmVMhl::loaded())
            dud->mdiArea()->setActiveSubWindow(sub);
    frmVMhl::loaded()->sprVMhl()->setActiveCell(1, row);
    QTest::mouseClick(frmVMhl::loaded()->findChild<QPushButton *>(QStringLiteral("butSkra")), Qt::LeftButton);
    settle();
}
