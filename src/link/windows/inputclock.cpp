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
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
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

// Only the latest presses matter: no window manager holds more.
constexpr size_t kPressesKept = 64;
// How long the program waits for its own watch to read in the presses the X server sent
// it before an input being judged: the watch reads as the X server sends, on a thread of
// its own, so it has them at once but for a busy machine's turn; past it the input is
// judged by the presses the watch has.
constexpr int kWatchCatchUpMs = 250;

// The presses of a mouse button the user makes, as the X server sees them: the input
// extension's raw events, which come to a client that asks for them on the root window
// whatever grabs the pointer (a window manager's hold on a click it replays later), on a
// connection and a thread of the watch's own, so that they are read in as they are made,
// while the program waits on the server too. Where each was made is asked of the X
// server at once: the deepest window under the pointer (a window manager that holds a
// click holds the pointer there until it hands the click on). The raw keys say how far
// the watch has read: a press made before a key is read in before it.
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

    // The presses read in since the last call, once the watch has read in every press
    // made before the time before and found where it was made (or a busy machine's turn
    // has passed).
    std::vector<Press> readIn(quint32 before)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_caughtUp.wait_for(lock, std::chrono::milliseconds(kWatchCatchUpMs), [this, before] {
            return m_stopped
                || (m_seen && !madeBefore(*m_seen, before)
                    && (!m_findingSince || !madeBefore(*m_findingSince, before)));
        });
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
        } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
               XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS};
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
            if (xcb_connection_has_error(m_connection)) {
                stopped();
                return;
            }
            std::optional<quint32> seen;
            while (xcb_generic_event_t *e = xcb_poll_for_event(m_connection)) {
                if ((e->response_type & 0x7f) == XCB_GE_GENERIC) {
                    const auto *ge = reinterpret_cast<const xcb_ge_generic_event_t *>(e);
                    if (ge->extension == m_opcode && ge->event_type == XCB_INPUT_RAW_BUTTON_PRESS) {
                        const auto *raw = reinterpret_cast<const xcb_input_raw_button_press_event_t *>(e);
                        seen = raw->time;
                        // The wheel's steps are presses of buttons 4 to 7: no click.
                        if (raw->detail >= 1 && raw->detail <= 3 && finding.size() < kPressesKept)
                            finding.push_back({raw->time, m_root, ask(m_root)});
                    } else if (ge->extension == m_opcode && ge->event_type == XCB_INPUT_RAW_KEY_PRESS) {
                        seen = reinterpret_cast<const xcb_input_raw_key_press_event_t *>(e)->time;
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
            {
                const std::lock_guard<std::mutex> lock(m_lock);
                if (seen)
                    m_seen = seen;
                m_findingSince.reset();
                for (const Finding &f : finding)
                    if (!m_findingSince || madeBefore(f.time, *m_findingSince))
                        m_findingSince = f.time;
            }
            m_caughtUp.notify_all();
            if ((::poll(fds, 2, -1) < 0 && errno != EINTR) || fds[1].revents) {
                stopped();
                return;
            }
        }
    }

    void made(Press p)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_made.push_back(p);
        while (m_made.size() > kPressesKept)
            m_made.pop_front();
    }
    // Nothing more comes: no input waits for the watch.
    void stopped()
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_stopped = true;
        }
        m_caughtUp.notify_all();
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    quint8 m_opcode = 0;
    int m_stop[2] = {-1, -1};
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_caughtUp;
    std::deque<Press> m_made;
    // The time of the last raw event read in, and of the first press still being found.
    std::optional<quint32> m_seen;
    std::optional<quint32> m_findingSince;
    bool m_stopped = false;
};

// X's clock. The time now is the time the X server stamps on a property's change: a
// change of nothing to a property of a window of the program's own, whose notice comes
// back on Qt's connection behind every key and button the server queued before it.
// The X server sends the inputs of one connection in the order it made them: what Qt's
// connection reads in tells where each press the watch saw went. A press that came is the
// program's (Qt hands it to a widget, or drops it where a box holds its window); one that
// did not come before a later press, release or move of the pointer on it, or before the
// pointer left the program's window for a grab, went to another client (another
// program's menu closed by it, a window manager's move); one the X server holds for
// another client (a window manager's click to move the focus, which it may hand on
// later) is still held.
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
            input && input->present) {
            clock->m_inputOpcode = input->major_opcode;
            // Its master devices: the events of a slave device (a mouse, the XTEST pointer)
            // come to Qt's connection whatever grabs the master, and Qt hands none of them
            // over as a click.
            if (xcb_input_xi_query_device_reply_t *devices = xcb_input_xi_query_device_reply(
                    connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL_MASTER), nullptr)) {
                for (auto it = xcb_input_xi_query_device_infos_iterator(devices); it.rem;
                     xcb_input_xi_device_info_next(&it))
                    clock->m_masters.push_back(it.data->deviceid);
                std::free(devices);
            }
        }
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
        if (std::none_of(std::begin(m_readIn), std::end(m_readIn), [t](const ReadIn &r) { return r.order && r.time == t; }))
            return std::nullopt;
        return t;
    }
    std::optional<quint64> lastKeyTime() const override { return m_keyTime; }
    std::optional<quint64> lastKeyOrder() const override { return m_keyOrder; }
    std::optional<quint64> readOrder(const QInputEvent &input) override
    {
        Read kind;
        quint32 detail = 0;
        switch (input.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            kind = input.type() == QEvent::KeyPress ? Read::KeyPress : Read::KeyRelease;
            detail = static_cast<const QKeyEvent &>(input).nativeScanCode();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            kind = input.type() == QEvent::MouseButtonPress ? Read::ButtonPress : Read::ButtonRelease;
            detail = buttonNumber(static_cast<const QMouseEvent &>(input).button());
            break;
        default:
            return std::nullopt;
        }
        // The first read in with the same stamp, kind and key or button that no input
        // handed over has taken: the X server sends them in order.
        ReadIn *first = nullptr;
        for (ReadIn &r : m_readIn)
            if (r.order && !r.taken && r.kind == kind && r.time == quint32(input.timestamp())
                && (detail == 0 || r.detail == detail) && (!first || r.order < first->order))
                first = &r;
        if (!first)
            return std::nullopt;
        first->taken = true;
        return first->order;
    }
    bool readsAhead() const override { return true; }
    std::optional<quint64> reckonNow() const override
    {
        if (!m_offset)
            return std::nullopt;
        return quint32(localNow() + *m_offset);
    }
    std::vector<MadePress> pressesHeld(quint64 before, std::optional<quint64> readAt) override
    {
        if (!m_watch)
            return {};
        for (const PressWatch::Press &p : m_watch->readIn(quint32(before))) {
            // A press on another program's window or a window's frame is none of the
            // program's.
            if (QWindow *w = windowOf(p.window))
                m_held.push_back({p.time, w});
        }
        while (m_held.size() > kPressesKept)
            m_held.pop_front();
        // Where the X server has sent each press, by what Qt's connection read in before
        // the input being judged: inputs are judged in the order read in.
        m_held.erase(std::remove_if(m_held.begin(), m_held.end(),
                                    [this, readAt](const MadePress &p) { return !heldStill(p, readAt); }),
                     m_held.end());
        std::vector<MadePress> held;
        for (const MadePress &p : m_held)
            if (madeBefore(p.time, before))
                held.push_back(p);
        return held;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
            readIn(key->time, (event->response_type & 0x7f) == XCB_KEY_PRESS ? Read::KeyPress : Read::KeyRelease,
                   key->detail);
            return false;
        }
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE: {
            const auto *button = reinterpret_cast<const xcb_button_press_event_t *>(event);
            readIn(button->time,
                   (event->response_type & 0x7f) == XCB_BUTTON_PRESS ? Read::ButtonPress : Read::ButtonRelease,
                   button->detail);
            return false;
        }
        case XCB_MOTION_NOTIFY:
            pointerRead(reinterpret_cast<const xcb_motion_notify_event_t *>(event)->time, false);
            return false;
        case XCB_ENTER_NOTIFY:
        case XCB_LEAVE_NOTIFY: {
            const auto *crossing = reinterpret_cast<const xcb_enter_notify_event_t *>(event);
            pointerRead(crossing->time,
                        crossing->mode == XCB_NOTIFY_MODE_GRAB || crossing->mode == XCB_NOTIFY_MODE_UNGRAB);
            return false;
        }
        case XCB_GE_GENERIC: {
            const auto *ge = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
            if (!m_inputOpcode || ge->extension != *m_inputOpcode)
                return false;
            // The device events all begin alike: a slave device's are no input of the
            // program's (Qt hands over the master's).
            const auto deviceid = reinterpret_cast<const xcb_input_button_press_event_t *>(event)->deviceid;
            if (std::find(m_masters.cbegin(), m_masters.cend(), deviceid) == m_masters.cend())
                return false;
            switch (ge->event_type) {
            case XCB_INPUT_KEY_PRESS:
            case XCB_INPUT_KEY_RELEASE: {
                const auto *key = reinterpret_cast<const xcb_input_key_press_event_t *>(event);
                readIn(key->time, ge->event_type == XCB_INPUT_KEY_PRESS ? Read::KeyPress : Read::KeyRelease,
                       key->detail);
                break;
            }
            case XCB_INPUT_BUTTON_PRESS:
            case XCB_INPUT_BUTTON_RELEASE: {
                const auto *button = reinterpret_cast<const xcb_input_button_press_event_t *>(event);
                readIn(button->time,
                       ge->event_type == XCB_INPUT_BUTTON_PRESS ? Read::ButtonPress : Read::ButtonRelease,
                       button->detail);
                break;
            }
            case XCB_INPUT_MOTION:
                pointerRead(reinterpret_cast<const xcb_input_motion_event_t *>(event)->time, false);
                break;
            case XCB_INPUT_ENTER:
            case XCB_INPUT_LEAVE: {
                const auto *crossing = reinterpret_cast<const xcb_input_enter_event_t *>(event);
                pointerRead(crossing->time, crossing->mode == XCB_INPUT_NOTIFY_MODE_GRAB
                                                || crossing->mode == XCB_INPUT_NOTIFY_MODE_UNGRAB
                                                || crossing->mode == XCB_INPUT_NOTIFY_MODE_PASSIVE_GRAB
                                                || crossing->mode == XCB_INPUT_NOTIFY_MODE_PASSIVE_UNGRAB);
                break;
            }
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

    enum class Read : quint8 { KeyPress, KeyRelease, ButtonPress, ButtonRelease };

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
    static quint32 buttonNumber(Qt::MouseButton b)
    {
        switch (b) {
        case Qt::LeftButton:
            return 1;
        case Qt::MiddleButton:
            return 2;
        case Qt::RightButton:
            return 3;
        default:
            return 0;
        }
    }

    // True while the X server held the press for another client as the input read in at
    // readAt was (none: now): it had not come, and nothing Qt's connection read in by
    // then says it went elsewhere.
    bool heldStill(const MadePress &p, std::optional<quint64> readAt) const
    {
        const quint32 t = quint32(p.time);
        const auto readBy = [readAt](quint64 order) { return order && (!readAt || order < *readAt); };
        if (std::any_of(std::begin(m_readIn), std::end(m_readIn),
                        [t, &readBy](const ReadIn &r) { return readBy(r.order) && r.kind == Read::ButtonPress && r.time == t; }))
            return false;
        return std::none_of(m_pointerEvents.cbegin(), m_pointerEvents.cend(), [t, &readBy](const PointerRead &e) {
            return readBy(e.order) && (e.grab ? !madeBefore(e.time, t) : madeBefore(t, e.time));
        });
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

    // The keys and buttons read in lately, in the order read: an input handed over with
    // one of their times came from the X server.
    void readIn(quint32 time, Read kind, quint32 detail)
    {
        const quint64 order = ++m_reads;
        m_readIn[m_next] = {time, kind, detail, order, false};
        m_next = (m_next + 1) % std::size(m_readIn);
        if (kind == Read::KeyPress) {
            m_keyTime = time;
            m_keyOrder = order;
        }
        if (kind == Read::ButtonPress || kind == Read::ButtonRelease)
            m_pointerEvents.push_back({time, order, false});
        while (m_pointerEvents.size() > std::size(m_readIn))
            m_pointerEvents.pop_front();
    }
    // An event of the pointer read in on Qt's connection: the presses made before it that
    // had not come went elsewhere; a crossing a grab made or ended, the presses made when
    // it was made too (the press that began a window manager's move).
    void pointerRead(quint32 time, bool grab)
    {
        m_pointerEvents.push_back({time, ++m_reads, grab});
        while (m_pointerEvents.size() > std::size(m_readIn))
            m_pointerEvents.pop_front();
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_atom_t m_atom = XCB_NONE;
    std::optional<quint8> m_inputOpcode;
    std::vector<xcb_input_device_id_t> m_masters;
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
    std::optional<quint64> m_keyOrder;
    struct ReadIn
    {
        quint32 time = 0;
        Read kind = Read::KeyPress;
        quint32 detail = 0;
        quint64 order = 0; // 0: none yet
        bool taken = false;
    };
    ReadIn m_readIn[64] = {};
    size_t m_next = 0;
    quint64 m_reads = 0;
    // The events of the pointer Qt's connection read in lately, in the order read: a
    // crossing a grab made or ended, or any other.
    struct PointerRead
    {
        quint32 time = 0;
        quint64 order = 0;
        bool grab = false;
    };
    std::deque<PointerRead> m_pointerEvents;
    // The presses the user made in the program's windows that the X server still holds.
    std::unique_ptr<PressWatch> m_watch;
    std::deque<MadePress> m_held;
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
