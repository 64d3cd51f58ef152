#pragma once
// What the user does while the program waits on the server, as the window system hands
// it over: made while the server holds a request (the program runs no events then),
// and given to the program the next time it runs events. Input goes to a window first,
// which hands it on to its widget, as the user's comes. Header only.
//
//     InputDuringWait during(server, 638, [&] { windowDoubleClick(save); });
//     windowClick(save);
//     waitForTheQueue(); // the queue comes in
#include "fakeserver.h"
#include "timeduser.h"
#include "useraction.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace korvall::test {

// Runs the event loop until the program has taken in what the window system queued
// while it last waited on the server (useraction.h): the user's next input comes after
// that, however long the turns take.
inline bool waitForTheQueue()
{
    return QTest::qWaitFor([] { return !korvall::useraction::takingInWaitedQueue(); }, 5000);
}

// Where w is in its window.
inline QPoint inItsWindow(QWidget *w)
{
    return w->mapTo(w->window(), w->rect().center());
}

// A click, a double click and keys handed to the window as the window system hands
// them over: nothing of the program runs in between (QTest's own run the program's
// events after each half, which the window system never does). The mouse's clock is
// QTest's, moved on as QTest moves it.
inline void handClick(QWidget *w, int clicks)
{
    QWindow *window = w->window()->windowHandle();
    const QPoint at = inItsWindow(w);
    const QPointF global = window->mapToGlobal(QPointF(at));
    // Made by a user at pace: stamped when made, on the user's clock.
    const std::optional<quint64> made = UserTime::now();
    for (int i = 0; i < clicks; ++i) {
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, made ? int(*made) + 2 * i : ++QTest::lastMouseTimestamp);
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, made ? int(*made) + 2 * i + 1 : ++QTest::lastMouseTimestamp);
    }
    if (made)
        return;
    // No double click with the next.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

inline void windowClick(QWidget *w)
{
    handClick(w, 1);
}

inline void windowDoubleClick(QWidget *w)
{
    handClick(w, 2);
}

// A click on a tab of the tab bar, at its middle.
inline void windowClickTab(QTabBar *bar, int tab)
{
    QWidget *top = bar->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, bar->mapTo(top, bar->tabRect(tab).center()));
}

// An access key (Alt and the key) typed into w's window.
inline void windowAltKey(QWidget *w, Qt::Key key)
{
    QTest::keyClick(w->window()->windowHandle(), key, Qt::AltModifier);
}

// Keys typed into the window that has the keyboard.
inline void windowType(QWidget *w, const QString &ascii)
{
    QWindow *window = w->window()->windowHandle();
    for (const QChar ch : ascii) {
        const Qt::Key key = Qt::Key(ch.toUpper().unicode());
        qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    }
}

class InputDuringWait
{
public:
    // input is made while the server holds the first request of code (0: any).
    InputDuringWait(fake::FakeServer &server, int code, std::function<void()> input)
        : m_server(server), m_made(std::make_shared<std::atomic<bool>>(false))
    {
        std::weak_ptr<std::atomic<bool>> made = m_made;
        m_server.script().setRequestHook([made, code, input = std::move(input)](int c) {
            const std::shared_ptr<std::atomic<bool>> m = made.lock();
            if (!m || (code != 0 && c != code) || m->exchange(true))
                return;
            QMetaObject::invokeMethod(
                qApp,
                [made, input] {
                    if (made.lock())
                        input();
                },
                Qt::QueuedConnection);
        });
    }
    ~InputDuringWait() { m_server.script().setRequestHook({}); }
    InputDuringWait(const InputDuringWait &) = delete;
    InputDuringWait &operator=(const InputDuringWait &) = delete;

    bool made() const { return *m_made; }

private:
    fake::FakeServer &m_server;
    std::shared_ptr<std::atomic<bool>> m_made;
};

} // namespace korvall::test
