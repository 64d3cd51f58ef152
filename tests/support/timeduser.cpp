/*
 * Plays a list of inputs into the program on a clock that moves only with the inputs' moments, the
 * set delays and the server's holds. The constructor fixes when each input is made; run() hands
 * them over in order, while requestArrived(), on the server's thread, advances the clock by a hold
 * and queues what falls inside it. m_lock guards what both threads touch and is let go before an
 * act or an answer runs. The free functions at the end build the acts. Call hold(), takenLate()
 * and answersLate() before run(), since they write without the lock.
 */
#include "timeduser.h"

#include "inputduringwait.h"
#include "inputstream.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMetaObject>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

// QtGui's door for a key the window system hands over with its own time: the one QTest's
// keys go through, stamped there with the time of their hand-over. QtGui exports it; no
// public header declares it.
class QWindowSystemInterface
{
public:
    // Left incomplete: it serves only as the template argument that has a key delivered before the
    // call returns.
    struct SynchronousDelivery;
    template <typename Delivery>
    static bool handleKeyEvent(QWindow *window, ulong timestamp, QEvent::Type t, int k,
                               Qt::KeyboardModifiers mods, const QString &text, bool autorep, ushort count);
};

namespace korvall::test {

namespace {
// The moment of the innermost living UserTime; unlocked, so for one thread only.
std::optional<quint64> s_userNow;
// The user whose run() was entered last and has not returned; null outside a run.
TimedUser *s_running = nullptr;
} // namespace

// Keeps the moment it replaces, so lifetimes must nest: with 180 made inside 100, now() gives 180,
// then 100 again once the inner one is gone.
UserTime::UserTime(quint64 made) : m_outer(std::exchange(s_userNow, made)) {}

UserTime::~UserTime()
{
    s_userNow = m_outer;
}

std::optional<quint64> UserTime::now()
{
    return s_userNow;
}

void handKeyAt(QWindow *window, quint64 made, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
               const QString &text)
{
    // The program has handled the key when this returns, so windows may have opened or closed by
    // then.
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, ulong(made), type, key, modifiers, text, false, 1);
}

TimedUser::TimedUser(fake::FakeServer &server, std::vector<Input> inputs) : TimedUser(std::move(inputs))
{
    m_server = &server;
}

// m_queued takes its size from the member m_inputs, which must stay declared before it; the
// argument is already moved from. With the mouse's clock at 1000, a double-click interval of 500
// and gaps of 0, 80 and 80, the inputs are made at 6000, 6080 and 6160, and the mouse's clock is
// left at 11160.
TimedUser::TimedUser(std::vector<Input> inputs)
    : m_server(nullptr), m_inputs(std::move(inputs)), m_queued(m_inputs.size(), false)
{
    // Past every time the mouse's clock has had: two clicks of different runs never make
    // a double click.
    quint64 t = quint64(QTest::lastMouseTimestamp) + 10 * quint64(QTest::mouseDoubleClickInterval);
    for (const Input &in : m_inputs) {
        // A negative gap counts as none, so the moments never fall; requestArrived() relies on
        // that order when it stops at the first input past a hold.
        t += quint64(std::max(in.after, 0));
        m_made.push_back(t);
    }
    m_now = m_made.empty() ? t : m_made.front();
    QTest::lastMouseTimestamp = int(t + 10 * quint64(QTest::mouseDoubleClickInterval));
}

TimedUser::~TimedUser()
{
    // The hook captures this, so the server must not keep it past this object.
    if (m_server)
        m_server->script().setRequestHook({});
}

TimedUser &TimedUser::hold(const std::vector<int> &codes, int ms, bool real)
{
    // A code given twice keeps the later hold.
    for (const int code : codes)
        m_holds[code] = {ms, real};
    return *this;
}

TimedUser *TimedUser::running()
{
    return s_running;
}

bool TimedUser::run(int timeoutMs)
{
    // Called again from a loop inside an input's handling (a box the input raised, which
    // waits for the user): the inputs after it are handed over there.
    const bool outermost = m_depth++ == 0;
    // Only the outermost run puts the clock and the hook in place and takes them away; a nested
    // one finds them there.
    InputClock *const before = outermost ? useInputClock(this) : this;
    TimedUser *const outer = std::exchange(s_running, this);
    if (m_server && outermost)
        m_server->script().setRequestHook([this](int code) { requestArrived(code); });
    // One limit for the whole run, not for each input.
    const QDeadlineTimer due(timeoutMs);
    bool all = true;
    for (size_t i = 0; i < m_inputs.size() && all; ++i) {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            // Already queued by a wait, or handed over by a nested run: it must not come in twice.
            if (m_queued[i] || i < m_next)
                continue;
            // Claimed before the act runs, so a request this input sends queues from the next
            // input on.
            m_next = i + 1;
            // A busy program takes the input late.
            m_now = std::max(m_now, m_made[i] + quint64(m_takenLate));
        }
        handOver(i);
        // What its waits queued comes in, and the program has taken it in.
        all = QTest::qWaitFor(
                  [this] {
                      // A queued input counts itself when its handling is over, so equal counts
                      // mean none is still under way.
                      const std::lock_guard<std::mutex> lock(m_lock);
                      return m_handedFromQueue == m_posted;
                  },
                  int(std::max<qint64>(due.remainingTime(), 0)))
            && waitForTheQueue();
    }
    s_running = outer;
    if (--m_depth > 0)
        return all;
    if (m_server)
        m_server->script().setRequestHook({});
    useInputClock(before);
    return all;
}

// The lock covers only the stamp: the act runs program code, which may ask this clock or call
// run() again, and a std::mutex locked twice by one thread deadlocks.
void TimedUser::handOver(size_t i)
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_current = m_made[i];
    }
    m_inputs[i].act(m_made[i]);
}

void TimedUser::requestArrived(int code)
{
    // On the server's thread, while the program waits for its answer.
    const auto held = m_holds.find(code);
    if (held == m_holds.end())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // With inputs made at 6000, 6080 and 6160 and a hold of 120, a request from the first
        // comes at 6000 and is answered at 6120. The input of 6080 is queued; that of 6160 is left
        // to run(), as one made exactly at 6120 would be.
        const quint64 came = m_now;
        m_now += quint64(held->second.ms);
        m_waits.emplace_back(came, m_now);
        // What the user made before the answer stays in the window system's queue.
        while (m_next < m_inputs.size() && m_made[m_next] < m_now) {
            const size_t i = m_next++;
            m_queued[i] = true;
            ++m_posted;
            // Runs on the application's thread when it next processes events, so this must live
            // until then.
            QMetaObject::invokeMethod(
                qApp,
                [this, i] {
                    handOver(i);
                    const std::lock_guard<std::mutex> l(m_lock);
                    ++m_handedFromQueue;
                },
                Qt::QueuedConnection);
        }
    }
    // Slept outside the lock, or the program's thread would be stuck for the whole hold on its
    // first question to the clock.
    if (held->second.real && held->second.ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(held->second.ms));
}

std::vector<std::pair<quint64, quint64>> TimedUser::waits() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_waits;
}

// Lists presses still held and made strictly before the given moment; the second argument plays no
// part.
std::vector<InputClock::MadePress> TimedUser::pressesHeld(quint64 before, std::optional<quint64>)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    std::vector<MadePress> held;
    for (const Press &p : m_presses)
        if (p.held && p.made.time < before)
            held.push_back(p.made);
    return held;
}

void TimedUser::pressMade(QWindow *window, quint64 made, bool held)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    // Time and window together identify a press, so the later hand-over of a held click updates
    // its entry instead of adding another.
    for (Press &p : m_presses) {
        if (p.made.time == made && p.made.window == window) {
            p.held = held;
            return;
        }
    }
    m_presses.push_back({{made, window}, held});
}

std::pair<TimedUser::Act, TimedUser::Act> TimedUser::clickHeldOn(QWidget *w)
{
    // Shared by both acts, which are copied into separate inputs. The first must run before the
    // second, which clicks at this moment and not at its own.
    auto pressed = std::make_shared<quint64>(0);
    Act made = [this, pressed, w](quint64 at) {
        *pressed = at;
        pressMade(w->window()->windowHandle(), at, true);
    };
    Act handed = [w, pressed](quint64) { clickOn(w)(*pressed); };
    return {made, handed};
}

TimedUser::Act TimedUser::pressElsewhere()
{
    // Nothing reaches the program, but run() still moves the clock to this moment.
    return [](quint64) {};
}

TimedUser::Act TimedUser::pressTakenByAGrab(QWidget *w)
{
    return [this, w](quint64 at) { pressMade(w->window()->windowHandle(), at, false); };
}

TimedUser &TimedUser::takenLate(int ms)
{
    m_takenLate = ms;
    return *this;
}

std::vector<bool> TimedUser::madeDuringWait() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_queued;
}

// With the clock at 1000 and answers 50 ms late, the answer gets 1050 while reckonNow() gives
// 1000.
void TimedUser::askNow(std::function<void(quint64)> answer)
{
    quint64 now;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        now = m_now + quint64(m_answersLate);
    }
    answer(now);
}

std::optional<quint64> TimedUser::reckonNow() const
{
    if (m_answersLate == 0)
        return std::nullopt;
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_now;
}

TimedUser &TimedUser::answersLate(int ms)
{
    m_answersLate = ms;
    return *this;
}

std::optional<quint64> TimedUser::madeAt(const QInputEvent &input) const
{
    return input.timestamp();
}

// The moment of the last input handed over, whatever its kind; 0 before the first.
std::optional<quint64> TimedUser::lastKeyTime() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_current;
}

namespace {

QWindow *keyboardWindowOf(QWidget *w)
{
    return QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : w->window()->windowHandle();
}

} // namespace

TimedUser::Act keyOn(QWidget *w, Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    return [w, key, text, modifiers](quint64 made) {
        QString t = text;
        if (t.isEmpty() && key == Qt::Key_Tab)
            t = QStringLiteral("\t");
        else if (t.isEmpty() && key == Qt::Key_Return)
            t = QStringLiteral("\r");
        QWindow *window = keyboardWindowOf(w);
        handKeyAt(window, made, QEvent::KeyPress, key, modifiers, t);
        // Looked up again, since the press may have moved the keyboard to another window, which
        // then gets the release.
        handKeyAt(keyboardWindowOf(w), made, QEvent::KeyRelease, key, modifiers, t);
    };
}

TimedUser::Act typed(QWidget *w, QChar c)
{
    // Both a and A give Key_A; the text and Shift tell them apart.
    const Qt::Key key = Qt::Key(c.toUpper().unicode());
    return keyOn(w, key, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
}

TimedUser::Act composed(const QString &letter)
{
    return [letter](quint64) {
        // An input method event carries no time, so the moment goes unused; with no focus object
        // the letter is dropped.
        QObject *to = QGuiApplication::focusObject();
        if (!to)
            return;
        QInputMethodEvent commit;
        commit.setCommitString(letter);
        QCoreApplication::sendEvent(to, &commit);
    };
}

TimedUser::Act withAltGr(QWidget *w, Qt::Key key, const QString &letter)
{
    return [w, key, letter](quint64 made) {
        // Looked up once: all four events go to this window, even if the letter moves the keyboard
        // elsewhere.
        QWindow *window = keyboardWindowOf(w);
        handKeyAt(window, made, QEvent::KeyPress, Qt::Key_AltGr, Qt::GroupSwitchModifier, QString());
        handKeyAt(window, made, QEvent::KeyPress, key, Qt::GroupSwitchModifier, letter);
        handKeyAt(window, made, QEvent::KeyRelease, key, Qt::GroupSwitchModifier, letter);
        handKeyAt(window, made, QEvent::KeyRelease, Qt::Key_AltGr, Qt::NoModifier, QString());
    };
}

TimedUser::Act accessKey(QWidget *w, Qt::Key key)
{
    return keyOn(w, key, QString(QChar(key).toLower()), Qt::AltModifier);
}

TimedUser::Act clickAt(QWindow *window, QPoint at)
{
    return [window, at](quint64 made) {
        // The window system sees the press made, and hands it over at once.
        if (TimedUser *user = TimedUser::running())
            user->pressMade(window, made, false);
        const QPointF global = window->mapToGlobal(QPointF(at));
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, int(made));
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, int(made + 1));
    };
}

TimedUser::Act clickOn(QWidget *w)
{
    // Window and point are looked up at the hand-over, so the act can be built before w is shown
    // or laid out.
    return [w](quint64 made) { clickAt(w->window()->windowHandle(), inItsWindow(w))(made); };
}

} // namespace korvall::test
