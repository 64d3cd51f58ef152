// The delivery window on the demo register, as a new user reaches it: a search for
// 320100, its row's "&Matshlutar", the hub taken into the working database
// ("&Vinnugrunnur"), then the hub's "&Afhenda" (a delivery to the register keeper,
// which the demo user holds no right to send) and "Frávísa" (the rejection, sent).
#include "demoroads.h"
#include "boxes.h"
#include "demoscenarios.h"
#include "doors.h"
#include "dud.h"
#include "faerslur.h"
#include "frmafhenda.h"
#include "frmflokkar.h"
#include "frmleit.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "hubdemowalk.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "rettindi.h"
#include "statusline.h"
#include "typing.h"
#include "whenmodal.h"
#include "workinghubwalk.h"
#include "nothingcut.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using DeliveryDemo = korvall::test::WorkingHubDemo;

} // namespace

TEST_F(DeliveryDemo, HubOpensTheDeliveryAndTheRejection)
{
    korvall::test::WhenModal<frmAfhenda> afhenda([](frmAfhenda &w) {
        EXPECT_EQ(w.windowTitle(), "Afhending gagna");
        EXPECT_EQ(w.labSkyring()->text(), "Afhenda landeign til Hvelvang");
        EXPECT_EQ(w.txtPLandnr()->text(), "L320100");
        EXPECT_EQ(w.fpFlokkur()->text(), "BRE:Breyting á mannvirki");
        EXPECT_EQ(w.txtINotId()->text(), "2001");
        EXPECT_EQ(w.txtPNafnNot()->text(), "Demó Notandason");
        w.Command1(0)->click();
    });
    QTest::mouseClick(frmVMhl::loaded()->butSenda(1), Qt::LeftButton);
    EXPECT_EQ(afhenda.shown(), 1);
    const korvall::test::DemoRoad road = korvall::test::demoRoad("The delivery window");
    for (QPushButton *named : {frmVMhl::loaded()->butSenda(1), frmVMhl::loaded()->cmdFravisa()})
        EXPECT_TRUE(road.quotes(named->text())) << named->text().toStdString();
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();

    server.clearLog();
    QString comment;
    korvall::test::WhenModal<frmAfhenda> fravisa([&](frmAfhenda &w) {
        EXPECT_EQ(w.windowTitle(), "Frávísa til upprunaaðila");
        comment = w.fpAth()->toPlainText();
        korvall::test::expectNothingCut(&w);
        const QString shot = qEnvironmentVariable("KORVALL_DELIVERY_SCREENSHOT");
        if (!shot.isEmpty()) {
            EXPECT_TRUE(w.grab().save(shot));
        }
        w.Command1(4)->click();
    });
    QTest::mouseClick(frmVMhl::loaded()->cmdFravisa(), Qt::LeftButton);
    EXPECT_EQ(fravisa.shown(), 1);
    EXPECT_EQ(comment, "Viðbygging við einbýlishús; bílskúr stækkaður");
    EXPECT_EQ(server.requestLines({897}),
              QStringList{"897\t0\t320100;2001;0;BRE;3201;1;Viðbygging við einbýlishús  bílskúr stækkaður;"});
    EXPECT_NE(gAfgreitt, 0);
    // The hub goes with the rejected work; the register is selected again.
    EXPECT_EQ(frmVMhl::loaded(), nullptr);
    EXPECT_EQ(server.requestLines({109}).value(0), "109\t0\t0");
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

// The work rejected with the parcel's link-record window open behind the hub: the
// hub goes with the rejected work, and so does every window of its working data.
TEST_F(DeliveryDemo, TheRejectedWorkTakesTheWindowsOfItsWorkingDataAlong)
{
    ASSERT_TRUE(korvall::test::opnaTengiglugga());
    korvall::test::WhenModal<frmAfhenda> fravisa([](frmAfhenda &w) { w.Command1(4)->click(); });
    server.clearLog();
    QTest::mouseClick(frmVMhl::loaded()->cmdFravisa(), Qt::LeftButton);
    EXPECT_EQ(fravisa.shown(), 1);
    EXPECT_EQ(server.requestLines({897}).size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmVMhl::loaded(), nullptr);
    EXPECT_FALSE(korvall::test::tengiglugginnOpinn());
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join('\n').toStdString();
}

// Make docs/delivery-window.png from the demo data: run under Xvfb with the variable set
// to the file to write, e.g. (one command line)
//   KORVALL_DELIVERY_SCREENSHOT=$PWD/docs/delivery-window.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a build/tests/delivery/tests_delivery --gtest_filter='DeliveryDemo.*'
