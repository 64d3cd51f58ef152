// Every road that closes the messages window (frmSkilabod) with a message typed and not
// sent: "Til baka", Esc, the window's own close, a close event from the window system
// and the main window's quit. "Til baka" sends nothing (the window sends only on
// "&Senda") and asks whether to throw the message away: "Já" closes the window, "Nei"
// keeps it with its text; every other road does the same, and the quit ends the run
// only when the window went. With nothing typed nothing is asked. Then the quit as the
// user asks for it, "Hætta" of the menu and Ctrl+H, with a message typed.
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
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>
#include <optional>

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
    frmSkilabod *openTyped(const QString &message = QStringLiteral("Fundur á morgun"))
    {
        window = frmSkilabod::open(dud.get());
        if (!window || !QTest::qWaitForWindowExposed(window))
            return nullptr;
        QApplication::setActiveWindow(window);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("butHreinsa")), Qt::LeftButton);
        QPlainTextEdit *text = typed();
        text->setFocus(Qt::MouseFocusReason);
        korvall::test::typeText(text, message);
        settle();
        if (!window->writing() || text->toPlainText() != message)
            return nullptr;
        return window;
    }
    QPlainTextEdit *typed() const { return window->findChild<QPlainTextEdit *>(QStringLiteral("fpText1")); }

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

const QString kQuestion = QStringLiteral("Skilaboðin hafa ekki verið send. Viltu henda þeim?");

// A message typed and not sent: every road asks as "Til baka" does, sending nothing;
// thrown away, the window goes and the quit adds its 999 and ends the run; kept, the
// window stays with its text and the run goes on. Blanks alone are no message.
TEST_F(MessagesClosingRoads, frmSkilabodEveryRoadLeavesAsTilBaka)
{
    const struct
    {
        const char *name;
        QString message;
        int answer; // 0: no box
        bool stays;
    } cases[] = {
        {"a message thrown away (Já)", QStringLiteral("Fundur á morgun"), 6, false},
        {"a message kept (Nei)", QStringLiteral("Fundur á morgun"), 7, true},
        {"blanks only", QStringLiteral("   "), 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Outcome reference;
        int walked = 0;
        for (const auto &r : kRoads) {
            SCOPED_TRACE(r.name);
            server.clearRules();
            server.on(999);
            startMain();
            ASSERT_TRUE(openTyped(c.message));
            if (!korvall::test::roadApplies(r.road, window)) {
                // A top-level window of its own: no frame, and not one of the working data's.
                EXPECT_TRUE(r.road == Road::CloseBox || r.road == Road::CtrlF4 || r.road == Road::FrameMenu
                            || r.road == Road::ListActivated);
                endMain();
                continue;
            }
            ++walked;
            if (c.answer)
                boxes->answer(c.answer);
            const Outcome got = close(r.road);
            korvall::test::compareRoad(r.road, got, reference,
                                       Outcome{c.answer ? QStringList{kQuestion} : QStringList(), {}, {}, c.stays, false});
            if (c.stays) {
                EXPECT_EQ(typed()->toPlainText(), c.message);
            }
            EXPECT_EQ(boxes->pending(), 0);
            endMain();
        }
        EXPECT_EQ(walked, 5);
    }
}

// "Hætta" of the menu and Ctrl+H (in the messages window or in the main window) with a
// message typed: the quit window would lie beneath the messages window, so the quit
// first asks whether to throw the message away. Thrown away, the messages window goes
// and the quit window comes ("Já" there ends the run); kept (or the box closed by Esc),
// the messages window stays with its text, no quit window comes and nothing is sent.
// The quit window opened before the message was typed asks the same as it ends the
// run. Nothing typed, the quit window comes as always.
TEST_F(MessagesClosingRoads, HaettaAndCtrlHWithAMessageTypedAskWhetherToThrowItAway)
{
    enum class Quit { Menu, CtrlHInMessages, CtrlHInMain, QuitWindowOpenBefore };
    const struct
    {
        const char *name;
        Quit quit;
        QString message;
        std::optional<int> answer; // the box's answer; nullopt: Esc
        bool asked, ends;
    } cases[] = {
        {"Hætta, thrown away", Quit::Menu, QStringLiteral("Fundur á morgun"), 6, true, true},
        {"Hætta, kept", Quit::Menu, QStringLiteral("Fundur á morgun"), 7, true, false},
        {"Ctrl+H in the messages window, thrown away", Quit::CtrlHInMessages, QStringLiteral("Fundur á morgun"), 6,
         true, true},
        {"Ctrl+H in the messages window, kept", Quit::CtrlHInMessages, QStringLiteral("Fundur á morgun"), 7, true,
         false},
        {"Ctrl+H in the messages window, the box closed by Esc", Quit::CtrlHInMessages,
         QStringLiteral("Fundur á morgun"), std::nullopt, true, false},
        {"Ctrl+H in the main window, kept", Quit::CtrlHInMain, QStringLiteral("Fundur á morgun"), 7, true, false},
        {"the quit window open before, thrown away", Quit::QuitWindowOpenBefore, QStringLiteral("Fundur á morgun"), 6,
         true, true},
        {"the quit window open before, kept", Quit::QuitWindowOpenBefore, QStringLiteral("Fundur á morgun"), 7, true,
         false},
        {"nothing typed", Quit::CtrlHInMessages, QString(), std::nullopt, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRules();
        server.on(999);
        startMain();
        if (c.quit == Quit::QuitWindowOpenBefore)
            dud->menuAction("mnuHae")->trigger();
        ASSERT_TRUE(openTyped(c.message));
        server.clearLog();
        boxes->clear();
        if (c.asked && c.answer)
            boxes->answer(*c.answer);
        else if (c.asked)
            boxes->key(Qt::Key_Escape);
        bool ended = false;
        const auto quitWindow = [this]() -> QWidget * {
            QWidget *w = dud->findChild<QWidget *>(QStringLiteral("kvdHaetta"));
            return w && w->isVisible() ? w : nullptr;
        };
        const auto pressYes = [&] {
            try {
                QTest::mouseClick(quitWindow()->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
            } catch (const korvall::ProgramEnded &) {
                ended = true;
            }
            settle();
        };
        switch (c.quit) {
        case Quit::Menu:
            dud->menuAction("mnuHae")->trigger();
            break;
        case Quit::CtrlHInMessages:
            QTest::keyClick(typed(), Qt::Key_H, Qt::ControlModifier);
            break;
        case Quit::CtrlHInMain:
            QApplication::setActiveWindow(dud.get());
            QTest::keyClick(dud.get(), Qt::Key_H, Qt::ControlModifier);
            break;
        case Quit::QuitWindowOpenBefore:
            ASSERT_NE(quitWindow(), nullptr);
            pressYes();
            break;
        }
        settle();
        EXPECT_EQ(boxes->texts(), c.asked ? QStringList{kQuestion} : QStringList());
        EXPECT_EQ(boxes->pending(), 0);
        if (c.quit != Quit::QuitWindowOpenBefore) {
            EXPECT_FALSE(ended);
            // Asked, the answer decides whether the quit window comes; kept, it stays away.
            const bool shown = quitWindow() != nullptr;
            EXPECT_EQ(shown, c.ends);
            if (shown && c.ends)
                pressYes();
        }
        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(server.requestLines(), c.ends ? QStringList{QStringLiteral("999\t0\t")} : QStringList());
        EXPECT_EQ(window && window->isVisible(), !c.ends);
        if (!c.ends) {
            EXPECT_EQ(typed()->toPlainText(), c.message);
        }
        endMain();
    }
}

// The quit asked with the messages window open and nothing typed, by "Hætta" of the
// menu and by Ctrl+H in the messages window: "Hætta vinnslu ?" comes in a window of
// its own, owned by the main window, modeless, active and raised above the messages
// window; on a real display the question is the window at its own centre (the
// window system's stacking). "&Nei" leaves the messages window as it was.
TEST_F(MessagesClosingRoads, TheQuitQuestionComesAboveTheMessagesWindowOnTheDisplay)
{
    enum class Quit { Menu, CtrlHInMessages };
    for (const Quit quit : {Quit::Menu, Quit::CtrlHInMessages}) {
        SCOPED_TRACE(quit == Quit::Menu ? "menu" : "Ctrl+H");
        startMain();
        window = frmSkilabod::open(dud.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The messages window over the middle of the main window, where the question comes.
        window->move(dud->frameGeometry().center() - QPoint(window->width() / 2, window->height() / 2));
        QApplication::setActiveWindow(window);
        settle();
        if (quit == Quit::Menu)
            dud->menuAction("mnuHae")->trigger();
        else
            QTest::keyClick(typed(), Qt::Key_H, Qt::ControlModifier);
        settle();
        QWidget *question = dud->findChild<QWidget *>(QStringLiteral("kvdHaetta"));
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
        EXPECT_EQ(question->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Hætta vinnslu ?"));
        EXPECT_TRUE(question->isWindow());
        EXPECT_EQ(question->parentWidget(), dud.get());
        EXPECT_EQ(question->windowModality(), Qt::NonModal);
        // On a display the window system gives the focus when it gets round to it: a
        // busy machine's X server may not have by the time the events settle.
        (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == question; }, 5000);
        EXPECT_EQ(QApplication::activeWindow(), question);
        EXPECT_TRUE(window->geometry().contains(question->geometry().center()));
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            const auto onTop = [&] {
                QWidget *at = QApplication::widgetAt(question->geometry().center());
                return at && at->window() == question;
            };
            (void)QTest::qWaitFor(onTop, 5000);
            EXPECT_TRUE(onTop());
        }
        QTest::mouseClick(question->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        EXPECT_EQ(dud->findChild<QWidget *>(QStringLiteral("kvdHaetta")), nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(server.requestLines().isEmpty());
        endMain();
    }
}

} // namespace messagesclosingroads
