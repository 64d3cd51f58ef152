// Every road that closes the messages window (frmSkilabod) with a message typed and not
// sent: "Til baka", Esc, the window's own close, a close event from the window system
// and the main window's quit. "Til baka" sends nothing and asks nothing (the window
// sends only on "&Senda"; the text typed goes with the window); every other road does
// the same, and the quit then ends the run.
#include "boxes.h"
#include "closingroads.h"
#include "dud.h"
#include "faerslur.h"
#include "frmskilabod.h"
#include "linkfixture.h"
#include "mainhooks.h"
#include "typing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>

// Compiled with its neighbours in one unit: its names stay in a namespace of its own.
namespace messagesclosingroads {

namespace {

using korvall::test::kRoads;
using korvall::test::Outcome;
using korvall::test::Road;

class MessagesClosingRoads : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 2001;
        gNotandi = QStringLiteral("jon");
    }
    void TearDown() override
    {
        endMain();
        LinkTest::TearDown();
    }

    // A main window of its own for each road: its quit ends the run once.
    void startMain()
    {
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        dud = std::make_unique<Dud>();
        dud->show();
        korvall::setMainWindowHooks(dud.get());
        settle();
    }
    void endMain()
    {
        delete window.data();
        korvall::setMainWindowHooks(nullptr);
        dud.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.reset();
    }
    static void settle()
    {
        QCoreApplication::processEvents();
    }

    // The window as "Skilaboð" of "&Annað" opens it, in writing mode with a message
    // typed into its text field.
    frmSkilabod *openTyped()
    {
        window = frmSkilabod::open(dud.get());
        if (!window || !QTest::qWaitForWindowExposed(window))
            return nullptr;
        QApplication::setActiveWindow(window);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("butHreinsa")), Qt::LeftButton);
        auto *text = window->findChild<QPlainTextEdit *>(QStringLiteral("fpText1"));
        text->setFocus(Qt::MouseFocusReason);
        korvall::test::typeText(text, QStringLiteral("Fundur á morgun"));
        settle();
        if (!window->writing() || text->toPlainText() != QStringLiteral("Fundur á morgun"))
            return nullptr;
        return window;
    }

    Outcome close(Road road)
    {
        server.clearLog();
        boxes->clear();
        Outcome out;
        QWidget *focus = QApplication::focusWidget();
        QWidget *keys = focus && window->isAncestorOf(focus) ? focus : window.data();
        auto *button = window->findChild<QPushButton *>(QStringLiteral("butTilbaka"));
        if (road == Road::SystemCloseEvent) {
            // The window system closes a window of its own through its QWindow, which
            // closes the widget as the close box does (the same event sent to the widget
            // itself only asks it, and nothing hides it).
            QCloseEvent event;
            QApplication::sendEvent(window->windowHandle(), &event);
        } else {
            out.ended = korvall::test::takeRoad(road, window, button, keys, dud.get());
        }
        settle();
        out.boxes = boxes->texts();
        out.sent = server.requestLines();
        out.open = window && window->isVisible();
        return out;
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    QPointer<frmSkilabod> window;
};

} // namespace

// A message typed and not sent: every road drops it as "Til baka" does, sending and
// asking nothing; the quit adds its 999 and ends the run.
TEST_F(MessagesClosingRoads, frmSkilabodEveryRoadLeavesAsTilBaka)
{
    Outcome reference;
    int walked = 0;
    for (const auto &r : kRoads) {
        SCOPED_TRACE(r.name);
        server.clearRules();
        server.on(999);
        startMain();
        ASSERT_TRUE(openTyped());
        if (!korvall::test::roadApplies(r.road, window)) {
            // A top-level window of its own: no frame, and not one of the working data's.
            EXPECT_TRUE(r.road == Road::CloseBox || r.road == Road::CtrlF4 || r.road == Road::FrameMenu
                        || r.road == Road::ListActivated);
            endMain();
            continue;
        }
        ++walked;
        const Outcome got = close(r.road);
        if (r.road == Road::Button) {
            reference = got;
            EXPECT_EQ(got, (Outcome{{}, {}, {}, false, false}));
        } else {
            Outcome expected = reference;
            if (r.road == Road::Quit) {
                expected.sent << QStringLiteral("999\t0\t");
                expected.ended = true;
            }
            EXPECT_EQ(got, expected);
        }
        endMain();
    }
    EXPECT_EQ(walked, 5);
}

} // namespace messagesclosingroads
