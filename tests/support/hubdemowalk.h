#pragma once
// The demo user on the demo register, and the road to L200102 as a new user walks it:
// a search for the hub road's parcel (200102) into the land-parcel list, and on to the valuation-part hub
// taken into the working database ("&Matshlutar", then "&Vinnugrunnur" with the linked
// parcel answered along). Header only: the test programs that use it link the main
// window and the work lists. Call each inside ASSERT_NO_FATAL_FAILURE.
#include "boxes.h"
#include "demoroads.h"
#include "demoscenarios.h"
#include "dud.h"
#include "faerslur.h"
#include "frmleit.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubreleasewalk.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "typing.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QSize>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace korvall::test {

// The demo scenarios on the server, the run state the demo user's login leaves, every
// box answered, and a stand-in main window of this size shown and active.
inline void startDemoUser(korvall::fake::FakeServer &server, std::unique_ptr<BoxAnswers> &boxes,
                          std::unique_ptr<Dud> &dud, QSize size = QSize(1024, 700))
{
    QString error;
    ASSERT_TRUE(loadDemoScenarios(server, &error)) << error.toStdString();
    gNotandanr = 2001;
    gValinSvfn = QStringLiteral("9100*");
    gDateSign = QStringLiteral(".");
    boxes = std::make_unique<BoxAnswers>();
    dud = std::make_unique<Dud>();
    dud->resize(size);
    dud->show();
    QApplication::setActiveWindow(dud.get());
    korvall::setMainWindowHooks(dud.get());
}

// The end of startDemoUser's run, once the test's windows are unloaded: the main
// window gone with its hooks, the link back on the register, the boxes' answers and the
// status line cleared.
inline void endDemoUser(std::unique_ptr<BoxAnswers> &boxes, std::unique_ptr<Dud> &dud)
{
    korvall::setMainWindowHooks(nullptr);
    dud.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    korvall::test::setShared(gGagnagrunnur, 0);
    boxes.reset();
    SkrifaStodulinu(QString());
}

inline void searchDemoParcel()
{
    frmLeit::Birta();
    frmLeit *leit = frmLeit::loaded();
    ASSERT_NE(leit, nullptr);
    const QString landnr = demoRoad("The valuation-part hub").input(0);
    ASSERT_EQ(landnr, QStringLiteral("200102"));
    typeText(leit->txtPLandnr(), landnr);
    QTest::keyClick(leit->txtPLandnr(), Qt::Key_Return);
    ASSERT_NE(frmVLand::loaded(), nullptr);
}

inline void openDemoHubInWorkingData(BoxAnswers &boxes)
{
    ASSERT_NO_FATAL_FAILURE(searchDemoParcel());
    frmVLand::loaded()->sprLand()->setActiveCell(1, 1);
    QTest::mouseClick(frmVLand::loaded()->Command1(), Qt::LeftButton);
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    boxes.answer(1);
    QTest::mouseClick(frmVMhl::loaded()->butVinnug(), Qt::LeftButton);
    ASSERT_EQ(gGagnagrunnur, 1);
}

} // namespace korvall::test
