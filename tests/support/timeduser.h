#pragma once
// A user whose every input carries the moment it was made, and a window system that
// stamps it so: a clock of the test's own (korvall::InputClock), on which the server's
// holds pass too. An input made while a request waits on the server is queued, as the
// window system queues it, and handed over (stamped with its own moment) when the program
// next runs events; one made after is handed over once the program has taken in what
// came before it. The moment a wait ended is the clock's time at the server's answer.
// Nothing sleeps unless a hold is asked to be real: hundreds of bursts run in seconds.
//
//     TimedUser user(server, {{0, typed(code, '3')}, {80, clickOn(type)}, {80, typed(code, '1')}});
//     user.hold({171}, 120);
//     ASSERT_TRUE(user.run());
//     user.madeDuringWait(); // which inputs the user made while a request waited
#include "fakeserver.h"
#include "inputclock.h"

#include <QEvent>
#include <QPoint>
#include <QString>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

class QWidget;
class QWindow;

namespace korvall::test {

// While one lives, what the user makes is made at made (the user's clock): the helpers
// that hand input over stamp it so.
class UserTime
{
public:
    explicit UserTime(quint64 made);
    ~UserTime();
    UserTime(const UserTime &) = delete;
    UserTime &operator=(const UserTime &) = delete;
    // The moment being made now, if any.
    static std::optional<quint64> now();

private:
    std::optional<quint64> m_outer;
};

// A key pressed or let go, handed to window as the window system hands it over, stamped
// with the moment made.
void handKeyAt(QWindow *window, quint64 made, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
               const QString &text);

class TimedUser : public InputClock
{
public:
    // What the user does, handed over at made (on the user's clock).
    using Act = std::function<void(quint64 made)>;
    struct Input
    {
        int after; // ms after the input before it
        Act act;
    };

    TimedUser(fake::FakeServer &server, std::vector<Input> inputs);
    // A user on no server's requests: the clock alone.
    explicit TimedUser(std::vector<Input> inputs);
    ~TimedUser() override;
    TimedUser(const TimedUser &) = delete;
    TimedUser &operator=(const TimedUser &) = delete;

    // The server holds its answer to each request of codes ms on the user's clock; real:
    // in the program's time too, as a slow server does.
    TimedUser &hold(const std::vector<int> &codes, int ms, bool real = false);
    // The window system answers what time it is ms late, as a busy display does (the
    // user's inputs made meanwhile are stamped before the answer); its clock reckons the
    // time without asking, rightly.
    TimedUser &answersLate(int ms);
    // The program takes each input ms after the user made it, as a busy machine does: a
    // request an input sends goes out that much later, and what the user made meanwhile
    // was made before it went out.
    TimedUser &takenLate(int ms);

    // Hands the inputs over as the program lets them in; true when every one came in and
    // the program has taken in what the last wait queued. Called again from a loop an
    // input's handling runs (a box it raised, waiting for the user), it hands over the
    // inputs after that one there.
    bool run(int timeoutMs = 30000);

    // For each input, whether it was made while a request of the program waited.
    std::vector<bool> madeDuringWait() const;
    // When each input was made, and each held request's wait (from its coming to its
    // answer), on the user's clock.
    std::vector<quint64> made() const { return m_made; }
    std::vector<std::pair<quint64, quint64>> waits() const;

    void askNow(std::function<void(quint64 now)> answer) override;
    std::optional<quint64> madeAt(const QInputEvent &input) const override;
    std::optional<quint64> lastKeyTime() const override;
    bool readsAhead() const override { return false; }
    std::vector<MadePress> pressesHeld(quint64 before, std::optional<quint64> readAt) override;
    std::optional<quint64> reckonNow() const override;

    // A click on w that a window manager holds: made at its time (the window system knows
    // of its press then), handed over lateMs later, after what the user made meanwhile,
    // stamped with the moment it was made. The inputs it comes before, and it.
    std::pair<Act, Act> clickHeldOn(QWidget *w);
    // A press the window system sees made but never hands the program: on another
    // program's window, on a window's frame (its title bar), the start of a drag there.
    Act pressElsewhere();
    // A press on w that another client's grab takes (another program's menu closed by
    // it, a window manager's move of the window): the window system sees it made in the
    // program's window, says at once that it went to the grab, and never hands it over.
    Act pressTakenByAGrab(QWidget *w);

    // The user running now, whose window system sees each press made.
    static TimedUser *running();
    // A press of the user's the window system sees made in window at made; held: it holds
    // it for another client, to hand over later.
    void pressMade(QWindow *window, quint64 made, bool held);

private:
    void requestArrived(int code);
    void handOver(size_t i);

    fake::FakeServer *m_server;
    std::vector<Input> m_inputs;
    std::vector<quint64> m_made;
    struct Hold
    {
        int ms = 0;
        bool real = false;
    };
    std::map<int, Hold> m_holds;
    std::vector<std::pair<quint64, quint64>> m_waits;
    // The presses the window system saw made in the program's windows, as made, and
    // whether it still holds each.
    struct Press
    {
        MadePress made;
        bool held = false;
    };
    std::vector<Press> m_presses;
    int m_answersLate = 0;
    int m_takenLate = 0;
    int m_depth = 0;
    mutable std::mutex m_lock;
    quint64 m_now = 0;      // the clock: the user's, and the server's answers on it
    quint64 m_current = 0;  // the moment of the input being handed over
    size_t m_next = 0;      // the first input neither handed over nor queued
    std::vector<bool> m_queued;
    int m_posted = 0;
    int m_handedFromQueue = 0;
};

// What the user does, as TimedUser acts: the key goes to the window that has the keyboard.
TimedUser::Act keyOn(QWidget *w, Qt::Key key, const QString &text = QString(),
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A character typed (a digit, a letter; a capital with Shift).
TimedUser::Act typed(QWidget *w, QChar c);
// A letter an input method composed (a dead key and a letter), committed to the field
// that has the keyboard.
TimedUser::Act composed(const QString &letter);
// A letter typed with AltGr held (the Icelandic keyboard's @ on Q).
TimedUser::Act withAltGr(QWidget *w, Qt::Key key, const QString &letter);
// An access key: Alt and the letter.
TimedUser::Act accessKey(QWidget *w, Qt::Key key);
// A click of the left button at the middle of w.
TimedUser::Act clickOn(QWidget *w);
// A click of the left button at the window's point at.
TimedUser::Act clickAt(QWindow *window, QPoint at);

} // namespace korvall::test
