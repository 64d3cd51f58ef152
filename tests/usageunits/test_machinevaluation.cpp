// "&Vélmat" of the usage-unit window: the areas brought up to date, the run started,
// its status polled with pauses until it ends, the result on the status line and
// both windows closed; and each way it stops early.
#include "usageunitsfixture.h"

#include "faerslur.h"
#include "frmbrein.h"
#include "frmsbygg.h"
#include "statusline.h"
#include "useraction.h"
#include "userpace.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <thread>

using usageunits::Line342;

namespace {

class UsageUnitsValuation : public usageunits::UsageUnits
{
protected:
    // Opens the window and presses "&Vélmat" on its action page, answering the
    // question with `svar`.
    void velmat(const QString &adferd = QStringLiteral("E"), int svar = 6)
    {
        ASSERT_NE(opna({Line342(QStringLiteral("01"), QStringLiteral("01"))}, adferd), nullptr);
        server.clearLog();
        boxes->clear();
        boxes->answer(svar);
        sida(3);
        // Pressed without letting events run: the first poll waits for the event loop.
        b<QPushButton>("butAdg_2")->click();
    }
    // Lets the polls run until the run has ended one way or the other.
    void bidaEftirLokum()
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return !frmBRein::loaded() || !frmBRein::loaded()->velmatIGangi(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // 509 answers "still running" this many times, then "done".
    void polls(int running)
    {
        for (int i = 0; i < running; ++i)
            server.on(509, buildingpart::kLandnr).result(1).once();
        server.on(509, buildingpart::kLandnr);
    }
    QStringList requests() const { return sent({584, 504, 509, 508, 290}); }
};

const QString k584 = QStringLiteral("584\t0\t100200;01;");
const QString k504 = QStringLiteral("504\t0\t100200;01;");
const QString k509 = QStringLiteral("509\t0\t100200");
const QString k508 = QStringLiteral("508\t1\t100200;01;");

TEST_F(UsageUnitsValuation, ARunIsPolledToItsEndAndClosesBothWindows)
{
    struct Case
    {
        int running;
        QStringList result;   // 508's lines
        QString status;
    } cases[] = {
        {0, {QStringLiteral("Vélmat 25.400.000"), QStringLiteral("önnur lína")}, QStringLiteral("Vélmat 25.400.000")},
        {3, {}, QString()},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.running);
        server.on(584);
        server.on(504);
        polls(k.running);
        server.on(508).reply(k.result);
        SkrifaStodulinu(QStringLiteral("áður"));
        velmat();
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, QStringLiteral("Reikna nýtt vélmat fyrir 100200;01;"));
        EXPECT_EQ(boxes->last().style, 36);
        EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
                  Qt::WaitCursor);
        bidaEftirLokum();
        QStringList expected{k584, k504};
        for (int i = 0; i <= k.running; ++i)
            expected << k509;
        expected << k508;
        EXPECT_EQ(requests(), expected);
        EXPECT_EQ(korvall::statusLineText(), k.status);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(frmBRein::loaded(), nullptr);
        EXPECT_EQ(frmSBygg::loaded(), nullptr);
        EXPECT_NE(gVelmatKeyrt, 0);
        EXPECT_EQ(gValinMhl, QStringLiteral("01"));
        clearAnswers();
    }
}

// The status poll is the program's own step, no press of the user's: a click into
// another window made while a poll waits on the server is taken after it, and the busy
// pointer shows meanwhile.
TEST_F(UsageUnitsValuation, AClickIntoAnotherWindowDuringAPollIsTaken)
{
    using korvall::test::handMouse;
    server.on(584);
    server.on(504);
    polls(3);
    server.on(508).reply({QStringLiteral("Vélmat 25.400.000")});
    velmat(); // the first poll goes out once the event loop runs
    // The usage units moved down, off the building part's tabs.
    QWidget *frame = brein()->parentWidget();
    frame->move(frame->x(), 200);
    QTabWidget *tabs = c<QTabWidget>("tabBygg");
    ASSERT_NE(tabs, nullptr);
    QTabBar *bar = tabs->tabBar();
    const int aimed = tabs->currentIndex() == 1 ? 2 : 1;
    QWidget *top = tabs->window();
    QWindow *window = top->windowHandle();
    const QPoint at = bar->mapTo(top, bar->tabRect(aimed).center());
    ASSERT_EQ(top->childAt(at), bar);
    // The run closes both windows as it ends: the tab chosen is noted as it is.
    int chosen = tabs->currentIndex();
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [&chosen](int index) { chosen = index; });
    const int t = korvall::test::mouseTimeForGesture();
    std::atomic<bool> made{false};
    Qt::CursorShape pointer = Qt::ArrowCursor;
    // The user clicks as the first poll goes out; the server answers it a moment later.
    server.script().setRequestHook([&](int code) {
        if (code != 509)
            return;
        if (!made.exchange(true)) {
            QMetaObject::invokeMethod(
                qApp,
                [=, &pointer] {
                    pointer = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                             : Qt::ArrowCursor;
                    handMouse(window, QEvent::MouseButtonPress, at, t);
                },
                Qt::QueuedConnection);
            QMetaObject::invokeMethod(
                qApp, [=] { handMouse(window, QEvent::MouseButtonRelease, at, t + 40); }, Qt::QueuedConnection);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    });
    bidaEftirLokum();
    server.script().setRequestHook({});
    EXPECT_TRUE(made);
    EXPECT_EQ(requests(), (QStringList{k584, k504, k509, k509, k509, k509, k508}));
    EXPECT_EQ(chosen, aimed);
    EXPECT_EQ(pointer, Qt::WaitCursor);
    EXPECT_FALSE(korvall::statusLineText().contains(korvall::useraction::notTakenDuringWait()));
}

TEST_F(UsageUnitsValuation, StopsBeforeTheRunOrKeepsBothWindowsOpen)
{
    struct Case
    {
        const char *name;
        QString adferd;
        int svar;
        int maBreyta;
        int result504, result508;
        QStringList requests;
        QStringList boxes;   // after the question
    } cases[] = {
        {"hand-valued", QStringLiteral("H"), 6, 1, 0, 0, {}, {}},
        {"answered no", QStringLiteral("E"), 7, 1, 0, 0, {}, {}},
        {"no rights", QStringLiteral("E"), 6, 0, 0, 0, {}, {}},
        {"504 refused", QStringLiteral("E"), 6, 1, 100, 0, {k584, k504},
         {QStringLiteral("Tókst ekki að skrá færslu. SQL-villa:=100     ")}},
        {"508 refused", QStringLiteral("E"), 6, 1, 0, 100, {k584, k504, k509, k508}, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        clearAnswers();
        gMaBreyta = 1;
        frmBRein::unloadWindow();
        frmSBygg::unloadWindow();
        server.on(584);
        server.on(504).result(k.result504).sql(k.result504);
        polls(0);
        server.on(508).result(k.result508).sql(k.result508);
        ASSERT_NE(opna({Line342(QStringLiteral("01"), QStringLiteral("01"))}, k.adferd), nullptr);
        gMaBreyta = k.maBreyta;
        server.clearLog();
        boxes->clear();
        SkrifaStodulinu(QString());
        if (k.adferd != QLatin1String("H"))
            boxes->answer(k.svar);
        sida(3);
        // The button is disabled for a window loaded without rights; the run's own
        // check is reached by pressing it all the same.
        brein()->butAdg_Click(2);
        bidaEftirLokum();
        EXPECT_EQ(requests(), k.requests);
        QStringList shown = boxes->texts();
        if (k.adferd != QLatin1String("H"))
            shown.removeFirst();
        EXPECT_EQ(shown, k.boxes);
        if (k.adferd == QLatin1String("H")) {
            EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Vélmat ekki reiknað fyrir handmatshús"));
        }
        EXPECT_NE(frmBRein::loaded(), nullptr);
        EXPECT_NE(frmSBygg::loaded(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(gVelmatKeyrt, 0);
    }
}

TEST_F(UsageUnitsValuation, ARunPastTheTimeLimitIsGivenUp)
{
    frmBRein::stillaVelmat(0, 0);
    server.on(504);
    polls(5);
    velmat();
    bidaEftirLokum();
    EXPECT_EQ(requests(), (QStringList{k584, k504, k509}));
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Vélmat hefur ekki lokið sér af. Reynið aftur síðar."));
    EXPECT_NE(frmBRein::loaded(), nullptr);
    EXPECT_NE(frmSBygg::loaded(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(UsageUnitsValuation, TheWindowWaitsForARunOnItsWay)
{
    server.on(504);
    polls(2);
    server.on(508);
    velmat();
    ASSERT_TRUE(brein()->velmatIGangi());
    // A second press asks nothing and starts nothing; closing is refused meanwhile.
    b<QPushButton>("butAdg_2")->click();
    b<QPushButton>("butAdg_3")->click();
    auto *sub = qobject_cast<QMdiSubWindow *>(brein()->parentWidget());
    if (sub)
        sub->close();
    else
        brein()->close();
    ASSERT_NE(frmBRein::loaded(), nullptr);
    EXPECT_TRUE(brein()->isVisible());
    bidaEftirLokum();
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_EQ(sent({504}).size(), 1);
    EXPECT_EQ(sent({584}).size(), 1);
    EXPECT_EQ(frmBRein::loaded(), nullptr);
}

} // namespace
