#pragma once
// Keys typed on a real X display's keyboard, as a user types them: the X server makes
// each key event (with its time) the moment it is typed and queues it for the program,
// whatever the program is doing; the program's input method composes what it composes
// (a dead key and a letter) as it reads them in. Made through the XTEST extension on a
// connection of the test's own, from a thread of its own. Only where the program runs
// on X (QT_QPA_PLATFORM=xcb, e.g. under xvfb-run): elsewhere open() answers null. The
// connection is Xlib's and its XTEST extension's, in xkeys.cpp, so that Xlib's macros
// stay out of the tests that include this.
//
//     auto keys = XKeys::open("is"); // the Icelandic layout
//     keys->typeAtPace({{"3"}, {"Tab"}, {"dead_acute"}, {"i"}, {"ISO_Level3_Shift", "q"}}, 60);
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <csignal>
#include <sys/types.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Xlib's display, declared alone (xkeys.cpp includes Xlib).
struct _XDisplay;

namespace korvall::test {

class XKeys
{
public:
    // One key typed: the keys named (X keysym names) pressed in order and let go in the
    // other order, as a modifier is held over a letter.
    using Stroke = std::vector<std::string>;

    // The keyboard of the display the program runs on, with the layout given (setxkbmap),
    // or null where the program does not run on X or the libraries are missing.
    static std::unique_ptr<XKeys> open(const QString &layout)
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return nullptr;
        auto keys = std::unique_ptr<XKeys>(new XKeys);
        if (!keys->load())
            return nullptr;
        if (QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layout}) != 0)
            return nullptr;
        return keys;
    }
    ~XKeys()
    {
        if (m_clock.joinable())
            m_clock.join();
        disconnect();
    }
    XKeys(const XKeys &) = delete;
    XKeys &operator=(const XKeys &) = delete;

    // Types the strokes ms apart from a thread of its own; done() says when the last is
    // made.
    void typeAtPace(std::vector<Stroke> strokes, int ms)
    {
        std::vector<std::pair<int, Stroke>> paced;
        for (Stroke &s : strokes)
            paced.emplace_back(ms, std::move(s));
        makeAtPace(std::move(paced));
    }
    // The same with a gap of its own before each stroke (ms after the one before). A stroke
    // {"click", x, y} clicks the left button at the screen's point x, y ({"press", x, y}
    // and {"release", x, y} press it there and let it go there, {"move", x, y} moves the
    // pointer there, {"wheel", x, y} turns the wheel a step there); {"SIGSTOP", pid}
    // and {"SIGCONT", pid} hold up and let go another program (a window manager);
    // {"down", key} and {"up", key} press a key and let it go apart (Alt held over a
    // drag); {"grab"} and {"ungrab"}: this connection takes the pointer and lets it go, as
    // another program's open menu does (a click while it holds the pointer goes to it).
    // Each stroke's stamp is read between two readings of the X server's time, before it
    // and after it (stampedWithin).
    void makeAtPace(std::vector<std::pair<int, Stroke>> strokes)
    {
        if (m_clock.joinable())
            m_clock.join();
        m_done = false;
        m_made.assign(strokes.size(), 0);
        m_stamped.assign(strokes.size(), {0, 0});
        m_clock = std::thread([this, strokes = std::move(strokes)] {
            for (size_t i = 0; i < strokes.size(); ++i) {
                const Stroke &s = strokes[i].second;
                std::this_thread::sleep_for(std::chrono::milliseconds(strokes[i].first));
                m_made[i] = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
                m_stamped[i].first = serverTime();
                make(s);
                m_stamped[i].second = serverTime();
            }
            m_done = true;
        });
    }
    bool done() const { return m_done; }
    // The X server's time before and after each stroke of the last makeAtPace was made:
    // its stamp lies between them, however late a busy X server took it. Read once done().
    std::vector<std::pair<quint64, quint64>> stampedWithin() const { return m_stamped; }
    // The X server's time now, read from any thread on a connection of its own, and how
    // long the reading took (ms, on this machine's clock): the moment it is read for lies
    // no further before the time than that.
    std::pair<quint64, long long> timeNow();


    // True once the display's keyboard reaches window: raised, activated, and Shift, which
    // types nothing, typed until the program sees it (the X server gives the keyboard to
    // a window activated a moment ago only once it has done so, later on a busy display).
    bool reach(QWidget *window, int timeoutMs = 10000)
    {
        window->raise();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        struct Seen : QObject
        {
            bool seen = false;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Shift)
                    seen = true;
                return false;
            }
        } seen;
        QCoreApplication::instance()->installEventFilter(&seen);
        for (QDeadlineTimer due(timeoutMs); !seen.seen && !due.hasExpired();) {
            typeAtPace({{"Shift_L"}}, 0);
            // Not seen in half a second: typed again.
            (void)QTest::qWaitFor([&seen, this] { return seen.seen && m_done; }, 500);
        }
        // The last Shift typed whole before the caller types.
        const bool typed = QTest::qWaitFor([this] { return m_done.load(); }, 1000);
        QCoreApplication::instance()->removeEventFilter(&seen);
        return seen.seen && typed;
    }
    // When each stroke of the last makeAtPace was made, on the steady clock (ms); read once
    // done().
    std::vector<long long> madeAt() const { return m_made; }

private:
    XKeys() = default;

    void make(const Stroke &s)
    {
        if (s.size() == 2 && (s[0] == "SIGSTOP" || s[0] == "SIGCONT")) {
            // Another program held up or let go (a window manager, by its process).
            ::kill(pid_t(std::stoi(s[1])), s[0] == "SIGSTOP" ? SIGSTOP : SIGCONT);
            return;
        }
        if (s.size() == 1 && (s[0] == "grab" || s[0] == "ungrab")) {
            grabPointer(s[0] == "grab");
            return;
        }
        if (s.size() == 2 && (s[0] == "down" || s[0] == "up")) {
            key(s[1], s[0] == "down");
            flush();
            return;
        }
        if (s.size() == 3
            && (s[0] == "click" || s[0] == "press" || s[0] == "release" || s[0] == "move" || s[0] == "wheel")) {
            moveTo(std::stoi(s[1]), std::stoi(s[2]));
            // The wheel's step away from the user is a click of button 5.
            const unsigned button = s[0] == "wheel" ? 5 : 1;
            if (s[0] != "release" && s[0] != "move")
                this->button(button, true);
            if (s[0] != "press" && s[0] != "move")
                this->button(button, false);
            flush();
            return;
        }
        for (const std::string &k : s)
            key(k, true);
        for (auto k = s.rbegin(); k != s.rend(); ++k)
            key(*k, false);
        flush();
    }

    // The display's connection with XTEST on it, or false (xkeys.cpp).
    bool load();
    void disconnect();
    void key(const std::string &name, bool down);
    void moveTo(int x, int y);
    void button(unsigned number, bool down);
    void flush();
    void grabPointer(bool grab);
    // The X server's time now: the stamp of a change of nothing to a property of a window
    // of the connection's own, made after every stroke sent before it.
    quint64 serverTime();

    _XDisplay *m_display = nullptr;
    unsigned long m_clockWindow = 0;
    unsigned long m_clockAtom = 0;
    // The connection timeNow reads on, its window, and who reads now.
    _XDisplay *m_reading = nullptr;
    unsigned long m_readingWindow = 0;
    std::mutex m_readingLock;
    std::vector<long long> m_made;
    std::vector<std::pair<quint64, quint64>> m_stamped;
    std::thread m_clock;
    std::atomic<bool> m_done{false};
};

} // namespace korvall::test
