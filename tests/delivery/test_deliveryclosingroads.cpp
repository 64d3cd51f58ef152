// Every road that closes the delivery window (frmAfhenda) and the send-on window
// (frmSenda) with a change typed and not sent. Each road is compared with the window's
// own "Til baka": the same boxes (a question and its answer), the same requests, the
// window left as "Til baka" leaves it; the main window's quit adds its 999 and ends the
// run when the window went.
#include "sendonfixture.h"

#include "afhending.h"
#include "closingroads.h"
#include "dud.h"
#include "faerslur.h"
#include "frmafhenda.h"
#include "frmsenda.h"
#include "frmtengi.h"
#include "mainhooks.h"
#include "notandarettindi.h"
#include "sharedstate.h"
#include "spreadgrid.h"
#include "subwindow.h"
#include "transactions.h"
#include "typing.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// Compiled with its neighbours in one unit: its names stay in a namespace of its own.
namespace deliveryclosingroads {

using korvall::test::kRoads;
using korvall::test::Outcome;
using korvall::test::Road;

namespace {

// The road taken in window (its cancel button `button`), read once what it posted ran.
Outcome takeAndRead(korvall::fake::FakeServer &server, korvall::test::BoxAnswers &boxes, Road road, QWidget *window,
                    QAbstractButton *button, QWidget *mainWindow, int answer)
{
    server.clearLog();
    boxes.clear();
    if (answer)
        boxes.answer(answer);
    const QPointer<QWidget> still = window;
    Outcome out;
    QWidget *focus = QApplication::focusWidget();
    QWidget *keys = focus && window->isAncestorOf(focus) ? focus : window;
    out.ended = korvall::test::takeRoad(road, window, button, keys, mainWindow);
    QCoreApplication::processEvents();
    out.boxes = boxes.texts();
    out.sent = server.requestLines();
    out.open = still && still->isVisible();
    return out;
}

const auto compare = korvall::test::compareRoad;

class DeliveryClosingRoads : public afh::DeliveryWindow
{
};

} // namespace

// The comment typed over in the delivery window to the register keeper. With no
// transaction open "Til baka" unloads the window, sending nothing; with one left open
// (a member's confirmation waiting for its delivery) it asks first: No keeps the
// window, Yes rolls the transaction back and unloads. Every road does the same. The
// window is modal, without a frame or the quit; it is of the working data, so a list's
// activation closes it.
TEST_F(DeliveryClosingRoads, frmAfhendaEveryRoadLeavesAsTilBaka)
{
    const QString question = QStringLiteral("Hætta við staðfestingu/afhendingu?");
    const struct
    {
        const char *name;
        bool transaction;
        int answer;
        Outcome expected;
    } cases[] = {
        {"a comment typed", false, 0, {{}, {}, {}, false, false}},
        {"a transaction open, No keeps the window", true, 7, {{question}, {}, {}, true, false}},
        {"a transaction open, Yes rolls it back", true, 6, {{question}, {"503\t0\t"}, {}, false, false}},
    };
    korvall::test::setShared(gGagnagrunnur, 1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Outcome reference;
        int walked = 0;
        for (const auto &r : kRoads) {
            SCOPED_TRACE(r.name);
            server.on(803);
            server.on(503);
            bool applies = false;
            Outcome got;
            ASSERT_TRUE(open(korvall::delivery::TilSkrarhaldara, [&](frmAfhenda &w) {
                if (c.transaction) {
                    ASSERT_TRUE(HefjaTransaction(1));
                }
                w.fpAth()->setFocus(Qt::MouseFocusReason);
                w.fpAth()->selectAll();
                korvall::test::typeText(w.fpAth(), QStringLiteral("Úttekt lokið"));
                ASSERT_TRUE(w.fpAth()->hasFocus());
                applies = korvall::test::roadApplies(r.road, &w);
                if (applies)
                    got = takeAndRead(server, *boxes, r.road, &w, w.Command1(0), nullptr, c.answer);
            }));
            if (!applies) {
                // Modal: no frame, no quit, and no list comes to the front over it.
                EXPECT_TRUE(r.road == Road::CloseBox || r.road == Road::CtrlF4 || r.road == Road::FrameMenu
                            || r.road == Road::Quit || r.road == Road::ListActivated);
                continue;
            }
            ++walked;
            compare(r.road, got, reference, c.expected);
        }
        EXPECT_EQ(walked, 4);
    }
}

// The program's own close of the link-record window as a confirmation begins is no
// road of the user's: the window goes, its linking panel open and a unit typed in it
// all the same (the panel's closing step keeps the window on the user's roads only),
// also when the confirmation is then refused and nothing else closes it.
TEST_F(DeliveryClosingRoads, AConfirmationClosesTheLinkRecordWindowWithItsLinkingPanelOpen)
{
    gMaBreytaGognum = 1;
    Notandarettindi.TENGING_EIGNA = -1;
    server.on(516, afh::kLandnr + QStringLiteral(";"))
        .reply({QStringLiteral("L320100;5000230;Lyngvíkurbær;0;"), QStringLiteral("01-0001\tS\tSameign\t12\t0\t0")});
    server.on(352).reply({QStringLiteral("01-0101;Íbúð;2301501;")});
    frmTengi::instance()->SaekjaTengifaerslur(afh::kBirt, afh::kLandnr, afh::kBirt);
    QPointer<frmTengi> tengi = frmTengi::existing();
    ASSERT_TRUE(tengi && QTest::qWaitForWindowExposed(tengi));
    tengi->findChild<korvall::SpreadGrid *>(QStringLiteral("sprStengi"))->setActiveCell(1, 1);
    QTest::mouseClick(tengi->findChild<QPushButton *>(QStringLiteral("butTengja")), Qt::LeftButton);
    ASSERT_TRUE(tengi->findChild<QFrame *>(QStringLiteral("panTengi"))->isVisible());
    auto *unit = tengi->findChild<QLineEdit *>(QStringLiteral("txtSameign"));
    unit->setFocus(Qt::MouseFocusReason);
    unit->selectAll();
    korvall::test::typeText(unit, QStringLiteral("02-0001"));

    server.on(108).sql(9999);
    EXPECT_TRUE(open(korvall::delivery::Stadfesta, [&](frmAfhenda &w) {
        click(w, 3);
        EXPECT_TRUE(w.isVisible()) << "the refused confirmation keeps the window";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!tengi || !tengi->isVisible()) << "the link-record window stayed";
    }));
    if (tengi)
        korvall::deleteWithFrame(tengi);
}

namespace {

class SendOnClosingRoads : public afh::SendOn
{
protected:
    void TearDown() override
    {
        endMain();
        SendOn::TearDown();
    }
    // A main window of its own for each road (its workspace holds the window): its quit
    // ends the run once.
    void startMain()
    {
        dud = std::make_unique<Dud>();
        dud->show();
        korvall::setMainWindowHooks(dud.get());
        QCoreApplication::processEvents();
    }
    void endMain()
    {
        frmSenda::unloadWindow();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<Dud> dud;
};

} // namespace

// A recipient typed and a comment not yet sent: "Til baka" unloads the window, sending
// and asking nothing; every road does the same.
TEST_F(SendOnClosingRoads, frmSendaEveryRoadLeavesAsTilBaka)
{
    Outcome reference;
    int walked = 0;
    for (const auto &r : kRoads) {
        SCOPED_TRACE(r.name);
        server.clearRules();
        afh::serveParcel(server);
        serveSendOn();
        grant(false, false);
        server.on(999);
        startMain();
        QPointer<frmSenda> w = open();
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        retype(w->txtINyrNot(), QStringLiteral("2050"));
        ASSERT_TRUE(w->txtINyrNot()->hasFocus());
        ASSERT_TRUE(korvall::test::roadApplies(r.road, w)) << "every road leads out of the window";
        ++walked;
        const Outcome got = takeAndRead(server, *boxes, r.road, w, w->butTilbaka(), dud.get(), 0);
        compare(r.road, got, reference, {{}, {}, {}, false, false});
        endMain();
    }
    EXPECT_EQ(walked, 9);
}

} // namespace deliveryclosingroads
