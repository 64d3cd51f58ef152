/*
 * Walks the program's own windows by keystrokes and clicks until a parcel's hub stands in the
 * working database, and builds test fixtures on that walk. DemoUserDeliveryTest starts the demo
 * user and registers the doors; WorkingHubDemo then calls opnaVinnuhub and empties the boxes and
 * the request log, so a test sees only its own traffic. The link-window helpers work on the loaded
 * hub, so the walk must come first.
 */
#include "demoroads.h"
#include "workinghubwalk.h"

#include "doors.h"
#include "frmafgresk.h"
#include "frmflokkar.h"
#include "frmleit.h"
#include "frmsenda.h"
#include "frmtengi.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "frmvilla.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "faerslur.h"
#include "hubdemowalk.h"
#include "mainhooks.h"
#include "rettindi.h"
#include "statusline.h"
#include "subwindow.h"
#include "typing.h"

#include <QMdiArea>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace korvall::test {

void opnaVinnuhub(const QString &landnr)
{
    frmLeit::Birta();
    frmLeit *leit = frmLeit::loaded();
    ASSERT_NE(leit, nullptr);
    typeText(leit->txtPLandnr(), landnr);
    QTest::keyClick(leit->txtPLandnr(), Qt::Key_Return);
    ASSERT_NE(frmVLand::loaded(), nullptr);
    frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
    QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
    // An open hub does not prove the parcel was taken; the shared database number must have become
    // 1.
    ASSERT_EQ(gGagnagrunnur, 1);
}

bool opnaTengiglugga()
{
    QTest::mouseClick(frmVMhl::loaded()->findChild<QPushButton *>(QStringLiteral("butSMat")), Qt::LeftButton);
    if (!tengiglugginnOpinn())
        return false;
    // Only a hub framed in an MDI area is activated; without a frame the result is still true.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(frmVMhl::loaded()->parentWidget()))
        if (frame->mdiArea())
            frame->mdiArea()->setActiveSubWindow(frame);
    return true;
}

bool tengiglugginnOpinn()
{
    // Delivers pending deletions for all objects, so existing() is asked afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmTengi *w = frmTengi::existing();
    return w && w->isVisible();
}

void DemoUserDeliveryTest::SetUp()
{
    LinkTest::SetUp();
    openLink();
    ASSERT_NO_FATAL_FAILURE(startDemoUser(server, boxes, dud));
    korvall::registerAllDoors();
    ASSERT_TRUE(SaekjaRettindi());
    dud->panVer()->setText(QStringLiteral("2001"));
    dud->panNot()->setText(QStringLiteral("Demó Notandason"));
    server.clearLog();
}

void DemoUserDeliveryTest::TearDown()
{
    frmAfgrESK::unloadWindow();
    frmVilla::unloadWindow();
    frmSenda::unloadWindow();
    if (frmTengi *w = frmTengi::existing())
        korvall::deleteWithFrame(w);
    frmVMhl::unloadWindow();
    frmVLand::unloadWindow();
    frmFlokkar::unloadWindow();
    // Ends the demo user only after the windows are unloaded, the reverse of SetUp.
    korvall::test::endDemoUser(boxes, dud);
    LinkTest::TearDown();
}

void WorkingHubDemo::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(DemoUserDeliveryTest::SetUp());
    // The parcel the README's error-check road searches, on which the delivery roads go.
    ASSERT_NO_FATAL_FAILURE(opnaVinnuhub(demoRoad("The error check").input(0)));
    // The road's input comes from the README, so a changed parcel there stops the test here.
    ASSERT_EQ(frmVMhl::loaded()->landnr(), "320100");
    boxes->clear();
    server.clearLog();
}

} // namespace korvall::test
