#pragma once
// A user at the user's own pace, on a clock of the test's own: each input is made at its
// time and stamped with it, as the window system stamps it, and handed to the program as
// the window system hands it over (at once while the program runs events, queued while it
// waits on the server and handed over, in order, after the wait). And a server that takes
// its time over some requests: on the user's clock, and really, so that the program
// waits as it waits on a slow server. The program judges every input by its stamp against
// the moment the wait ended on the same clock (korvall::test::TimedUser), never by how
// fast the machine runs. Header only.
//
//     ServerTakesTime slow(server, {171}, 250);
//     UserAtPace user({{0, [&] { windowKey(field, '3'); }}, {80, [&] { windowKey(field, '1'); }}});
//     ASSERT_TRUE(user.finish());
#include "fakeserver.h"
#include "inputduringwait.h"
#include "timeduser.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace korvall::test {

// While one lives, the server holds its answer to each request of codes for ms
// milliseconds (it is logged at once; the client waits): a user at pace made meanwhile
// takes its holds on the user's clock.
class ServerTakesTime
{
public:
    ServerTakesTime(fake::FakeServer &server, std::vector<int> codes, int ms)
        : m_server(server), m_codes(std::move(codes)), m_ms(ms), m_outer(s_current)
    {
        s_current = this;
        m_server.script().setRequestHook([codes = m_codes, ms](int code) {
            if (ms > 0 && std::find(codes.begin(), codes.end(), code) != codes.end())
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        });
    }
    ~ServerTakesTime()
    {
        s_current = m_outer;
        m_server.script().setRequestHook({});
    }
    ServerTakesTime(const ServerTakesTime &) = delete;
    ServerTakesTime &operator=(const ServerTakesTime &) = delete;

    // The one living, if any.
    static ServerTakesTime *current() { return s_current; }
    fake::FakeServer &server() const { return m_server; }
    const std::vector<int> &codes() const { return m_codes; }
    int ms() const { return m_ms; }

private:
    fake::FakeServer &m_server;
    std::vector<int> m_codes;
    int m_ms;
    ServerTakesTime *m_outer;
    static inline ServerTakesTime *s_current = nullptr;
};

class UserAtPace
{
public:
    // Each step: the milliseconds after the step before it, and what the user does. The
    // server's holds are those of the ServerTakesTime living as the user is made.
    using Step = std::pair<int, std::function<void()>>;

    explicit UserAtPace(std::vector<Step> steps)
    {
        ServerTakesTime *slow = ServerTakesTime::current();
        std::vector<TimedUser::Input> inputs;
        for (Step &step : steps)
            inputs.push_back({step.first, [input = std::move(step.second)](quint64 made) {
                                  const UserTime now(made);
                                  input();
                              }});
        if (!slow) {
            // No server holds anything: the clock alone.
            m_user = std::make_unique<TimedUser>(std::move(inputs));
            return;
        }
        m_user = std::make_unique<TimedUser>(slow->server(), std::move(inputs));
        // Held on the user's clock, and really.
        m_user->hold(slow->codes(), slow->ms(), true);
    }
    UserAtPace(const UserAtPace &) = delete;
    UserAtPace &operator=(const UserAtPace &) = delete;

    // Runs the program until every input has been handed over and what the last wait
    // queued has come in.
    bool finish(int timeoutMs = 20000) { return m_user->run(timeoutMs); }

private:
    std::unique_ptr<TimedUser> m_user;
};

// The window the user's keys go to: the one with the keyboard.
inline QWindow *keyboardWindow(QWidget *w)
{
    return QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : w->window()->windowHandle();
}

// A key pressed and let go, handed to the window as the window system hands it over:
// nothing else runs in between (QTest's own key runs the program's events after each
// half, which the window system never does).
inline void handKey(QWindow *window, Qt::Key key, const QString &text = QString(),
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (const std::optional<quint64> made = UserTime::now()) {
        handKeyAt(window, *made, QEvent::KeyPress, key, modifiers, text);
        handKeyAt(window, *made, QEvent::KeyRelease, key, modifiers, text);
        return;
    }
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
}

// A key typed into the window that has the keyboard.
inline void windowKey(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QString text;
    if (key == Qt::Key_Tab)
        text = QStringLiteral("\t");
    else if (key == Qt::Key_Return)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Space)
        text = QStringLiteral(" ");
    handKey(keyboardWindow(w), key, text, modifiers);
}

// Text typed at the user's pace, a key every ms, starting ms after the step before.
inline std::vector<UserAtPace::Step> typedAtPace(QWidget *w, const QString &ascii, int ms)
{
    std::vector<UserAtPace::Step> steps;
    for (const QChar ch : ascii) {
        const Qt::Key key = Qt::Key(ch.toUpper().unicode());
        steps.push_back({ms, [w, key, ch] { handKey(keyboardWindow(w), key, QString(ch)); }});
    }
    return steps;
}

// A modifier key pressed (down) or let go alone, as the window system hands it over: the
// key held carries its own modifier while it is down.
inline void handModifier(QWindow *window, Qt::Key key, Qt::KeyboardModifier modifier, bool down)
{
    const QEvent::Type type = down ? QEvent::KeyPress : QEvent::KeyRelease;
    const Qt::KeyboardModifiers held = down ? Qt::KeyboardModifiers(modifier) : Qt::KeyboardModifiers(Qt::NoModifier);
    if (const std::optional<quint64> made = UserTime::now()) {
        handKeyAt(window, *made, type, key, held, QString());
        return;
    }
    qt_handleKeyEvent(window, type, key, held);
}

// Text typed as a user types it, a key every ms: a capital with the Shift key pressed
// before it and let go after it.
inline std::vector<UserAtPace::Step> typedWithShift(QWidget *w, const QString &text, int ms)
{
    std::vector<UserAtPace::Step> steps;
    for (const QChar ch : text) {
        const Qt::Key key = Qt::Key(ch.toUpper().unicode());
        if (!ch.isUpper()) {
            steps.push_back({ms, [w, key, ch] { handKey(keyboardWindow(w), key, QString(ch)); }});
            continue;
        }
        steps.push_back({ms, [w] { handModifier(keyboardWindow(w), Qt::Key_Shift, Qt::ShiftModifier, true); }});
        steps.push_back({ms / 2, [w, key, ch] { handKey(keyboardWindow(w), key, QString(ch), Qt::ShiftModifier); }});
        steps.push_back({ms / 2, [w] { handModifier(keyboardWindow(w), Qt::Key_Shift, Qt::ShiftModifier, false); }});
    }
    return steps;
}

// A letter typed with AltGr held (the Icelandic keyboard's @, on Q): AltGr goes down, the
// key types the letter of AltGr's group, AltGr is let go.
inline std::vector<UserAtPace::Step> typedWithAltGr(QWidget *w, Qt::Key key, const QString &letter, int ms)
{
    return {
        {ms, [w] { handModifier(keyboardWindow(w), Qt::Key_AltGr, Qt::GroupSwitchModifier, true); }},
        {ms / 2, [w, key, letter] { handKey(keyboardWindow(w), key, letter, Qt::GroupSwitchModifier); }},
        {ms / 2, [w] { handModifier(keyboardWindow(w), Qt::Key_AltGr, Qt::GroupSwitchModifier, false); }},
    };
}

// A click on w handed to its window at the user's pace: pressed ms after the step
// before, let go 40 ms later (on the mouse's clock too).
inline std::vector<UserAtPace::Step> clickAtPace(QWidget *w, int ms);

// A mouse button's half at the window's point pos, made at the user's time ms (a
// clock of the test's: two presses of one button less than the double-click interval
// apart, at one place, make a double click); made by a user at pace, when it was made.
inline void handMouse(QWindow *window, QEvent::Type type, QPoint pos, int ms,
                      Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    // Made by a user at pace: stamped when made, on the user's clock.
    const std::optional<quint64> made = UserTime::now();
    qt_handleMouseEvent(window, pos, window->mapToGlobal(pos), held, button, type, Qt::NoModifier,
                        made ? int(*made) : ms);
}

// A time on the mouse's clock past every event QTest has made, and QTest's clock
// moved past the gesture that starts there.
inline int mouseTimeForGesture()
{
    const int start = QTest::lastMouseTimestamp + 2 * QTest::mouseDoubleClickInterval;
    QTest::lastMouseTimestamp = start + 10 * QTest::mouseDoubleClickInterval;
    return start;
}

inline std::vector<UserAtPace::Step> clickAtPace(QWidget *w, int ms)
{
    QWindow *window = w->window()->windowHandle();
    const QPoint at = inItsWindow(w);
    const int t = mouseTimeForGesture();
    return {
        {ms, [=] { handMouse(window, QEvent::MouseButtonPress, at, t); }},
        {40, [=] { handMouse(window, QEvent::MouseButtonRelease, at, t + 40); }},
    };
}

// A double click at the window's point pos at the user's pace: press, release, press,
// release, 40 ms apart on the mouse's clock and the user's.
inline std::vector<UserAtPace::Step> doubleClickAtPace(QWindow *window, QPoint pos)
{
    const int t = mouseTimeForGesture();
    return {
        {0, [=] { handMouse(window, QEvent::MouseButtonPress, pos, t); }},
        {40, [=] { handMouse(window, QEvent::MouseButtonRelease, pos, t + 40); }},
        {40, [=] { handMouse(window, QEvent::MouseButtonPress, pos, t + 80); }},
        {40, [=] { handMouse(window, QEvent::MouseButtonRelease, pos, t + 120); }},
    };
}

} // namespace korvall::test
