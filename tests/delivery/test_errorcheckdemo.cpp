// The error check on the demo register as a new user reaches it: the demo user searches
// L320100, opens its hub ("&Matshlutar"), takes it into the working database, opens the
// link records ("S&kráning") and presses the button with the tick. Every window is
// opened through the program's own doors.
#include "boxes.h"
#include "demoroads.h"
#include "demoscenarios.h"
#include "doors.h"
#include "dud.h"
#include "faerslur.h"
#include "frmafhenda.h"
#include "frmflokkar.h"
#include "frmleit.h"
#include "frmtengi.h"
#include "frmvilla.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "maskededit.h"
#include "nothingcut.h"
#include "rettindi.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "subwindow.h"
#include "typing.h"
#include "whenmodal.h"
#include "workinghubwalk.h"

#include <QPlainTextEdit>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

class ErrorCheckDemo : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        QString error;
        ASSERT_TRUE(korvall::test::loadDemoScenarios(server, &error)) << error.toStdString();
        gNotandanr = 2001;
        gValinSvfn = QStringLiteral("9100*");
        gDateSign = QStringLiteral(".");
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        dud = std::make_unique<Dud>();
        dud->resize(1024, 700);
        dud->show();
        QApplication::setActiveWindow(dud.get());
        korvall::setMainWindowHooks(dud.get());
        korvall::registerAllDoors();
        ASSERT_TRUE(SaekjaRettindi());
    }

    void TearDown() override
    {
        frmVilla::unloadWindow();
        frmFlokkar::unloadWindow();
        if (frmTengi *w = frmTengi::existing())
            korvall::deleteWithFrame(w);
        frmVMhl::unloadWindow();
        frmVLand::unloadWindow();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        korvall::test::setShared(gGagnagrunnur, 0);
        boxes.reset();
        SkrifaStodulinu(QString());
        LinkTest::TearDown();
    }

    // Search 320100, "&Matshlutar", "&Vinnugrunnur", "S&kráning", the button with the
    // tick, the picker answered with "Breyting á mannvirki" (the parcel's own category).
    void walk()
    {
        ASSERT_NO_FATAL_FAILURE(korvall::test::opnaVinnuhub(road.input(0)));
        QTest::mouseClick(frmVMhl::loaded()->findChild<QPushButton *>(QStringLiteral("butSMat")), Qt::LeftButton);
        ASSERT_NE(frmTengi::existing(), nullptr);
        // The button has a picture and no caption: the README names it by its tooltip.
        auto *tick = frmTengi::existing()->findChild<QPushButton *>(QStringLiteral("butStadfesting"));
        ASSERT_NE(tick, nullptr);
        EXPECT_TRUE(tick->text().isEmpty());
        EXPECT_FALSE(tick->icon().isNull());
        EXPECT_TRUE(road.quotes(tick->toolTip())) << tick->toolTip().toStdString();
        server.clearLog();
        korvall::test::WhenModal<frmFlokkar> picker([](frmFlokkar &p) {
            EXPECT_EQ(p.valinnTexti(), QStringLiteral("BRE:Breyting á mannvirki"));
            korvall::test::expectNothingCut(&p);
            // Clicked as the user clicks it: the picker's own press, whose 611 is an action of
            // its own, not the error check's.
            QTest::mouseClick(p.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
        });
        QTest::mouseClick(tick, Qt::LeftButton);
        ASSERT_EQ(picker.shown(), 1);
        ASSERT_NE(frmVilla::loaded(), nullptr);
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    const korvall::test::DemoRoad road = korvall::test::demoRoad("The error check");
};

TEST_F(ErrorCheckDemo, TheLinkRecordsConfirmationChecksTheParcelAndOffersTheRegister)
{
    ASSERT_NO_FATAL_FAILURE(walk());
    EXPECT_EQ(server.requestLines({292, 640, 118, 841, 311, 752, 611, 117, 721}),
              (QStringList{QStringLiteral("292\t40\t2001;320100;"), QStringLiteral("640\t40\t320100;"),
                           QStringLiteral("118\t1\t320100;"), QStringLiteral("841\t0\t"), QStringLiteral("311\t40\t320100;"),
                           QStringLiteral("752\t40\t"),
                           QStringLiteral("611\t0\tupdate mat:tlog set bflokkun = 'BRE' where landnr = 320100"),
                           QStringLiteral("721\t0\t320100;")}));
    frmVilla *v = frmVilla::loaded();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("L320100 - Villuleit"));
    EXPECT_TRUE(road.quotes(v->windowTitle()));
    QListWidget *l = v->Lstvilla();
    ASSERT_EQ(l->count(), 15);
    EXPECT_EQ(l->item(0)->text(), QStringLiteral("Landeign L320100 - Vesturhlíð 7"));
    EXPECT_EQ(l->item(1)->text(), QStringLiteral("Stærð lóðar    1.250,0 m2"));
    EXPECT_EQ(l->item(10)->text(), QStringLiteral("Stofnhlutabreytingar"));
    EXPECT_EQ(l->item(12)->text(), QStringLiteral("    Brúttóflatarmál breytt úr 198,0 í 204,6 m2"));
    EXPECT_EQ(l->item(12)->foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(v->butBod(2)->isVisibleTo(v));
    EXPECT_TRUE(v->butBod(2)->isEnabled());
    EXPECT_TRUE(v->butBod(5)->isHidden());
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join(QLatin1Char('\n')).toStdString();
    // No pending action on the parcel (721 finds none) is no failure of the check.
    EXPECT_EQ(korvall::statusLineText(), "");
}

// The README's confirmation road: the error list's "&Staðfesta í fasteignaskrá" opens
// the delivery window for a confirmation, whose "&Staðfesta í Fasteignaskrá" confirms
// the parcel into the register (108), records the event (733) and shows the hub on
// the register; the window stays until "Til baka".
TEST_F(ErrorCheckDemo, TheErrorListsConfirmationReachesTheRegister)
{
    const korvall::test::DemoRoad finish = korvall::test::demoRoad("Finishing a confirmation");
    ASSERT_NO_FATAL_FAILURE(walk());
    frmVilla *v = frmVilla::loaded();
    EXPECT_TRUE(finish.quotes(v->butBod(2)->text())) << v->butBod(2)->text().toStdString();
    EXPECT_TRUE(finish.quotes(v->windowTitle()));
    server.clearLog();
    QString title;
    QString button;
    QString comment;
    QString category;
    bool openAfter = false;
    korvall::test::WhenModal<frmAfhenda> afhenda([&](frmAfhenda &w) {
        title = w.windowTitle();
        button = w.Command1(3)->text();
        comment = w.fpAth()->toPlainText();
        category = w.fpFlokkur()->text();
        EXPECT_TRUE(w.Command1(3)->isVisibleTo(&w));
        // As it opens: the confirmation's button and every other text whole.
        korvall::test::expectNothingCut(&w);
        w.Command1(3)->click();
        openAfter = w.isVisible();
        EXPECT_TRUE(finish.quotes(w.Command1(0)->text().remove(u'&')));
        w.Command1(0)->click();
    });
    QTest::mouseClick(v->butBod(2), Qt::LeftButton);
    ASSERT_EQ(afhenda.shown(), 1);
    EXPECT_EQ(title, QStringLiteral("Staðfesta í Fasteignaskrá"));
    EXPECT_TRUE(finish.quotes(title));
    EXPECT_TRUE(finish.quotes(button)) << button.toStdString();
    EXPECT_EQ(comment, QStringLiteral("Viðbygging við einbýlishús; bílskúr stækkaður"));
    EXPECT_EQ(category, QStringLiteral("BRE:Breyting á mannvirki"));
    EXPECT_TRUE(openAfter) << "a confirmed parcel stays in the window until Til baka";
    EXPECT_EQ(server.requestLines({108, 733, 109}),
              (QStringList{QStringLiteral("108\t0\t2001;320100;BRE;"),
                           QStringLiteral("733\t0\t320100;2001;;2001;108;BRE;Viðbygging við einbýlishús  bílskúr "
                                          "stækkaður;RAU;"),
                           QStringLiteral("109\t0\t0")}));
    EXPECT_EQ(boxes->count(), 0) << boxes->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(frmVilla::loaded(), nullptr);
    // The link records showed working data the register holds now: their window goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmTengi::existing() && frmTengi::existing()->isVisible());
    EXPECT_EQ(gGagnagrunnur, 0);
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    EXPECT_EQ(frmVMhl::loaded()->sprVMhl()->text(1, 2), QStringLiteral("01"));
}

// Make docs/error-list.png from the demo data: run under Xvfb with the variable set to
// the file to write, e.g. (one command line)
//   KORVALL_ERRORLIST_SCREENSHOT=$PWD/docs/error-list.png QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s '-screen 0 1024x700x24' build/tests/delivery/tests_delivery
//   --gtest_filter=ErrorCheckDemo.ErrorListScreenshot
TEST_F(ErrorCheckDemo, ErrorListScreenshot)
{
    ASSERT_NO_FATAL_FAILURE(walk());
    QWidget *frame = frmVilla::loaded()->parentWidget() ? frmVilla::loaded()->parentWidget() : frmVilla::loaded();
    // As it opens: no key, label or date cut, every button inside the window.
    korvall::test::expectNothingCut(frame);
    const QString shot = qEnvironmentVariable("KORVALL_ERRORLIST_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    ASSERT_TRUE(frame->grab().save(shot));
}

} // namespace
