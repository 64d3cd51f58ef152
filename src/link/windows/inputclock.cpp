#include "inputclock.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <mutex>
#include <thread>

#if QT_CONFIG(xcb)
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xinput.h>
#endif

namespace korvall {

namespace {

#if QT_CONFIG(xcb)

// How long a window manager may hold a click on a window of the program's before it
// hands it on: one never handed over (a window a box holds) is forgotten after it.
constexpr quint32 kPressHeldMs = 2000;
// Only the latest presses matter: no window manager holds more.
constexpr size_t kPressesKept = 64;

// The presses of a mouse button the user makes, as the X server sees them: the input
// extension's raw events, which come to a client that asks for them on the root window
// whatever grabs the pointer (a window manager's hold on a click it replays later), on a
// connection and a thread of the watch's own, so that they are read in as they are made,
// while the program waits on the server too. Where each was made is asked of the X
// server at once: the deepest window under the pointer (a window manager that holds a
// click holds the pointer there until it hands the click on).
class PressWatch
{
public:
    struct Press
    {
        quint32 time = 0;
        xcb_window_t window = XCB_NONE;
    };

    // The watch, or null with why not in lacking where the display cannot tell.
    static std::unique_ptr<PressWatch> open(const char **lacking)
    {
        auto w = std::unique_ptr<PressWatch>(new PressWatch);
        *lacking = w->connect();
        if (*lacking)
            return nullptr;
        w->m_thread = std::thread([raw = w.get()] { raw->run(); });
        return w;
    }
    ~PressWatch()
    {
        if (m_thread.joinable()) {
            const char stop = 0;
            while (::write(m_stop[1], &stop, 1) < 0 && errno == EINTR) {
            }
            m_thread.join();
        }
        for (const int fd : m_stop)
            if (fd >= 0)
                ::close(fd);
        if (m_connection)
            xcb_disconnect(m_connection);
    }
    PressWatch(const PressWatch &) = delete;
    PressWatch &operator=(const PressWatch &) = delete;

    // The presses read in since the last call.
    std::vector<Press> readIn()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        std::vector<Press> presses(m_made.cbegin(), m_made.cend());
        m_made.clear();
        return presses;
    }

private:
    PressWatch() = default;

    const char *connect()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return "no connection of its own to the X display";
        const xcb_query_extension_reply_t *input = xcb_get_extension_data(m_connection, &xcb_input_id);
        if (!input || !input->present)
            return "the X display has no input extension (XInputExtension)";
        m_opcode = input->major_opcode;
        // Raw events come whatever grabs the pointer from version 2.1 on.
        xcb_input_xi_query_version_reply_t *version =
            xcb_input_xi_query_version_reply(m_connection, xcb_input_xi_query_version(m_connection, 2, 2), nullptr);
        const bool raw = version && (version->major_version > 2 || (version->major_version == 2 && version->minor_version >= 1));
        std::free(version);
        if (!raw)
            return "the X display's input extension is older than 2.1 (no raw events)";
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        struct
        {
            xcb_input_event_mask_t head;
            uint32_t bits;
        } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
        xcb_generic_error_t *error =
            xcb_request_check(m_connection, xcb_input_xi_select_events_checked(m_connection, m_root, 1, &mask.head));
        if (error) {
            std::free(error);
            return "the X display refuses the input extension's raw events";
        }
        if (::pipe(m_stop) != 0)
            return "no pipe for the press watch's thread";
        return nullptr;
    }

    // Reads the presses in as they come, and asks where each was made, without ever
    // blocking on the X server: a stopped server holds nothing but this thread's poll.
    void run()
    {
        struct Finding
        {
            quint32 time;
            xcb_window_t asked;
            xcb_query_pointer_cookie_t cookie;
        };
        std::deque<Finding> finding;
        const auto ask = [this](xcb_window_t window) {
            const xcb_query_pointer_cookie_t cookie = xcb_query_pointer(m_connection, window);
            xcb_flush(m_connection);
            return cookie;
        };
        pollfd fds[2] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        for (;;) {
            if (xcb_connection_has_error(m_connection))
                return;
            while (xcb_generic_event_t *e = xcb_poll_for_event(m_connection)) {
                if ((e->response_type & 0x7f) == XCB_GE_GENERIC) {
                    const auto *ge = reinterpret_cast<const xcb_ge_generic_event_t *>(e);
                    if (ge->extension == m_opcode && ge->event_type == XCB_INPUT_RAW_BUTTON_PRESS) {
                        const auto *raw = reinterpret_cast<const xcb_input_raw_button_press_event_t *>(e);
                        // The wheel's steps are presses of buttons 4 to 7: no click.
                        if (raw->detail >= 1 && raw->detail <= 3 && finding.size() < kPressesKept)
                            finding.push_back({raw->time, m_root, ask(m_root)});
                    }
                }
                std::free(e);
            }
            // Down the windows under the pointer to the deepest.
            while (!finding.empty()) {
                void *reply = nullptr;
                xcb_generic_error_t *error = nullptr;
                if (!xcb_poll_for_reply(m_connection, finding.front().cookie.sequence, &reply, &error))
                    break;
                const auto *pointer = static_cast<const xcb_query_pointer_reply_t *>(reply);
                if (pointer && pointer->same_screen && pointer->child != XCB_NONE) {
                    finding.front().asked = pointer->child;
                    finding.front().cookie = ask(pointer->child);
                    // Requests are answered in order: the ones behind wait for this one.
                    const Finding f = finding.front();
                    finding.pop_front();
                    finding.push_back(f);
                } else {
                    made({finding.front().time, pointer && pointer->same_screen ? finding.front().asked : xcb_window_t(XCB_NONE)});
                    finding.pop_front();
                }
                std::free(reply);
                std::free(error);
            }
            if (::poll(fds, 2, -1) < 0 && errno != EINTR)
                return;
            if (fds[1].revents)
                return;
        }
    }

    void made(Press p)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_made.push_back(p);
        while (m_made.size() > kPressesKept)
            m_made.pop_front();
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    quint8 m_opcode = 0;
    int m_stop[2] = {-1, -1};
    std::thread m_thread;
    std::mutex m_lock;
    std::deque<Press> m_made;
};

// X's clock. The time now is the time the X server stamps on a property's change: a
// change of nothing to a property of a window of the program's own, whose notice comes
// back on Qt's connection behind every key and button the server queued before it.
class XClock : public InputClock, public QAbstractNativeEventFilter
{
public:
    static std::unique_ptr<XClock> open()
    {
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return nullptr;
        auto clock = std::unique_ptr<XClock>(new XClock);
        clock->m_connection = connection;
        static const char name[] = "KORVALL_INPUT_CLOCK";
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (!reply)
            return nullptr;
        clock->m_atom = reply->atom;
        std::free(reply);
        // The input extension's events on Qt's connection: its keys and buttons.
        if (const xcb_query_extension_reply_t *input = xcb_get_extension_data(connection, &xcb_input_id);
            input && input->present)
            clock->m_inputOpcode = input->major_opcode;
        // A window never shown, whose property changes Qt's connection hears of.
        clock->m_window.create();
        clock->m_windowId = xcb_window_t(clock->m_window.winId());
        QCoreApplication::instance()->installNativeEventFilter(clock.get());
        // Without the press watch a click a window manager hands on late is judged as it
        // comes, after the keys made after it: the user is told so once, as the program
        // starts.
        const char *lacking = nullptr;
        clock->m_watch = PressWatch::open(&lacking);
        if (!clock->m_watch)
            std::fprintf(stderr, "korvall: %s; a click a window manager hands on late is judged as it comes\n",
                         lacking);
        return clock;
    }
    ~XClock() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    void askNow(std::function<void(quint64)> answer) override
    {
        m_asked.push_back({std::move(answer), localNow()});
        xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_windowId, m_atom, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(m_connection);
    }
    std::optional<quint64> madeAt(const QInputEvent &input) const override
    {
        const quint32 t = quint32(input.timestamp());
        if (std::find(std::begin(m_readIn), std::end(m_readIn), t) == std::end(m_readIn))
            return std::nullopt;
        return t;
    }
    std::optional<quint64> lastKeyTime() const override { return m_keyTime; }
    bool readsAhead() const override { return true; }
    std::optional<quint64> reckonNow() const override
    {
        if (!m_offset)
            return std::nullopt;
        return quint32(localNow() + *m_offset);
    }
    std::vector<MadePress> pressesMade(quint64 before) override
    {
        if (!m_watch)
            return {};
        for (const PressWatch::Press &p : m_watch->readIn())
            m_presses.push_back({p.time, windowOf(p.window)});
        while (m_presses.size() > kPressesKept)
            m_presses.pop_front();
        // A press on a window of the program's that never came (one a box holds) is
        // forgotten once it is older than any window manager holds one.
        while (!m_presses.empty() && madeBefore(m_presses.front().time + kPressHeldMs, before))
            m_presses.pop_front();
        std::vector<MadePress> made;
        for (const MadePress &p : m_presses)
            if (madeBefore(p.time, before))
                made.push_back(p);
        return made;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            readIn(reinterpret_cast<const xcb_key_press_event_t *>(event)->time, true);
            return false;
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
            readIn(reinterpret_cast<const xcb_button_press_event_t *>(event)->time, false);
            return false;
        case XCB_GE_GENERIC: {
            const auto *ge = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
            if (!m_inputOpcode || ge->extension != *m_inputOpcode)
                return false;
            switch (ge->event_type) {
            case XCB_INPUT_KEY_PRESS:
            case XCB_INPUT_KEY_RELEASE:
                readIn(reinterpret_cast<const xcb_input_key_press_event_t *>(event)->time, true);
                break;
            case XCB_INPUT_BUTTON_PRESS:
            case XCB_INPUT_BUTTON_RELEASE:
                readIn(reinterpret_cast<const xcb_input_button_press_event_t *>(event)->time, false);
                break;
            default:
                break;
            }
            return false;
        }
        case XCB_PROPERTY_NOTIFY:
            break;
        default:
            return false;
        }
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (change->window != m_windowId || change->atom != m_atom)
            return false;
        if (!m_asked.empty()) {
            const Asked asked = std::move(m_asked.front());
            m_asked.pop_front();
            noteOffset(change->time - asked.at);
            if (asked.answer)
                asked.answer(change->time);
        }
        return true;
    }

private:
    XClock() = default;

    // The program's window the press was made in, where it was one of them.
    static QWindow *windowOf(xcb_window_t id)
    {
        if (id == XCB_NONE)
            return nullptr;
        for (QWindow *w : QGuiApplication::allWindows())
            if (w->handle() && xcb_window_t(w->winId()) == id)
                return w;
        return nullptr;
    }

    // This machine's steady clock, in ms, wrapping as the X server's does.
    static quint32 localNow()
    {
        return quint32(std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count());
    }
    // The X server's time less this machine's, as an answer showed it: the server answers
    // a request as it takes it, late when it is busy, so the least of the recent answers
    // is the closest and never too little.
    void noteOffset(quint32 offset)
    {
        m_offsets.push_back(offset);
        if (m_offsets.size() > 32)
            m_offsets.pop_front();
        quint32 least = m_offsets.front();
        for (const quint32 o : m_offsets)
            if (qint32(o - least) < 0)
                least = o;
        m_offset = least;
    }

    // The times of the keys and buttons read in lately: an input handed over with one of
    // them came from the X server.
    void readIn(quint32 time, bool key)
    {
        m_readIn[m_next] = time;
        m_next = (m_next + 1) % std::size(m_readIn);
        if (key)
            m_keyTime = time;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_atom_t m_atom = XCB_NONE;
    std::optional<quint8> m_inputOpcode;
    QWindow m_window;
    xcb_window_t m_windowId = XCB_NONE;
    // The answers asked for, each with this machine's time as it was asked.
    struct Asked
    {
        std::function<void(quint64)> answer;
        quint32 at = 0;
    };
    std::deque<Asked> m_asked;
    std::deque<quint32> m_offsets;
    std::optional<quint32> m_offset;
    std::optional<quint64> m_keyTime;
    quint32 m_readIn[64] = {};
    size_t m_next = 0;
    // The presses the user made lately, each with the program's window it was made in.
    std::unique_ptr<PressWatch> m_watch;
    std::deque<MadePress> m_presses;
};

#endif

} // namespace

std::unique_ptr<InputClock> platformInputClock()
{
#if QT_CONFIG(xcb)
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return XClock::open();
#endif
    return nullptr;
}

} // namespace korvall
