// The send-on window on the demo register, as a new user reaches it: a search for
// 320100, its row's "&Matshlutar", the hub taken into the working database
// ("&Vinnugrunnur"), then the hub's "Senda á&fram". The demo user holds the rights the
// window asks for (114), so the origin and the "move everything" box show; a recipient
// is chosen from the user list and the work is sent.
#include "demoroads.h"
#include "boxes.h"
#include "demoscenarios.h"
#include "doors.h"
#include "dud.h"
#include "faerslur.h"
#include "frmflokkar.h"
#include "frmleit.h"
#include "frmsenda.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "rettindi.h"
#include "statusline.h"
#include "typing.h"
#include "workinghubwalk.h"
#include "nothingcut.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using SendOnDemo = korvall::test::WorkingHubDemo;

} // namespace

TEST_F(SendOnDemo, HubSendsTheWorkOnToAUserChosenFromTheList)
{
    QPushButton *senda = frmVMhl::loaded()->butSenda(0);
    ASSERT_TRUE(senda->isVisible() && senda->isEnabled());
    EXPECT_EQ(senda->text(), "Senda á&fram");
    QTest::mouseClick(senda, Qt::LeftButton);
    frmSenda *w = frmSenda::loaded();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtPLandnr()->text(), "L320100");
    EXPECT_EQ(w->txtPHeiti()->text(), "Vesturhlíð 7");
    EXPECT_EQ(w->txtINotId()->text(), "2001");
    EXPECT_EQ(w->txtPNafnNot()->text(), "Demó Notandason");
    EXPECT_EQ(w->txtIUppruni()->text(), "2045");
    EXPECT_EQ(w->txtPNafnUpp()->text(), "Gróa Mælingadóttir");
    EXPECT_TRUE(w->chkuppruni()->isVisible());
    EXPECT_EQ(w->fpAth()->toPlainText(), "Viðbygging við einbýlishús; bílskúr stækkaður");

    QTest::mouseClick(w->butLNot(), Qt::LeftButton);
    ASSERT_TRUE(w->lstNot()->isVisible());
    ASSERT_EQ(w->lstNot()->count(), 3);
    EXPECT_EQ(w->lstNot()->item(1)->text(), "2046: Hrafn Úttektarson");
    const korvall::test::DemoRoad road = korvall::test::demoRoad("Sending work on");
    EXPECT_TRUE(road.quotes(w->lstNot()->item(1)->text()));
    EXPECT_TRUE(road.quotes(senda->text()));
    korvall::test::doubleClickRow(w->lstNot(), 1);
    EXPECT_EQ(w->txtINyrNot()->text(), "2046");
    EXPECT_EQ(w->txtPNafnMott()->text(), "Hrafn Úttektarson");
    korvall::test::expectNothingCut(w->parentWidget());
    const QString shot = qEnvironmentVariable("KORVALL_SENDON_SCREENSHOT");
    if (!shot.isEmpty()) {
        EXPECT_TRUE(w->parentWidget()->grab().save(shot));
    }

    server.clearLog();
    QTest::mouseClick(w->butStadfesta(), Qt::LeftButton);
    EXPECT_EQ(boxes->texts(), QStringList{"Búið að flytja gögn"});
    EXPECT_EQ(server.requestLines({507, 109}),
              (QStringList{"507\t0\t2001;320100;2046;Viðbygging við einbýlishús  bílskúr stækkaður;", "109\t0\t0"}));
    // The hub shows the register again, the window is gone.
    EXPECT_EQ(gGagnagrunnur, 0);
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    EXPECT_FALSE(frmVMhl::loaded()->butSenda(0)->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmSenda::loaded(), nullptr);
}

// The work sent on with the parcel's link-record window open behind the hub: the
// working data went with the work, and so does the window that showed them; the hub
// stays, in the register.
TEST_F(SendOnDemo, TheSentWorkTakesTheWindowsOfItsWorkingDataAlong)
{
    ASSERT_TRUE(korvall::test::opnaTengiglugga());
    QTest::mouseClick(frmVMhl::loaded()->butSenda(0), Qt::LeftButton);
    frmSenda *w = frmSenda::loaded();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->butLNot(), Qt::LeftButton);
    korvall::test::doubleClickRow(w->lstNot(), 1);
    server.clearLog();
    QTest::mouseClick(w->butStadfesta(), Qt::LeftButton);
    EXPECT_EQ(boxes->texts(), QStringList{"Búið að flytja gögn"});
    EXPECT_EQ(server.requestLines({109}), QStringList{"109\t0\t0"});
    EXPECT_FALSE(korvall::test::tengiglugginnOpinn());
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    EXPECT_TRUE(frmVMhl::loaded()->isVisible());
    EXPECT_EQ(gGagnagrunnur, 0);
}

// Make docs/send-on.png from the demo data: run under Xvfb with the variable set to the
// file to write, e.g. (one command line)
//   KORVALL_SENDON_SCREENSHOT=$PWD/docs/send-on.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a build/tests/delivery/tests_delivery --gtest_filter='SendOnDemo.*'
