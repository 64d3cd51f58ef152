#include "inputclock.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QtGui/qguiapplication_platform.h>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <deque>
#include <dlfcn.h>

namespace korvall {

namespace {

#if QT_CONFIG(xcb)

// What the clock sends and reads of the X protocol, as libxcb lays it out. The library
// is Qt's own connection's, already loaded: looked up as the clock starts, so that the
// program builds without X's headers.
struct XCookie
{
    unsigned int sequence;
};
struct XInternAtomReply
{
    quint8 responseType;
    quint8 pad;
    quint16 sequence;
    quint32 length;
    quint32 atom;
};
// The heads of the events the clock reads: a key's and a property's change.
struct XKeyHead
{
    quint8 responseType;
    quint8 detail;
    quint16 sequence;
    quint32 time;
};
struct XPropertyNotify
{
    quint8 responseType;
    quint8 pad;
    quint16 sequence;
    quint32 window;
    quint32 atom;
    quint32 time;
};
// An input extension's event (a button's, the pointer's): its kind and time.
struct XGenericHead
{
    quint8 responseType;
    quint8 extension;
    quint16 sequence;
    quint32 length;
    quint16 kind;
    quint16 device;
    quint32 time;
};
constexpr quint8 kKeyPress = 2;
constexpr quint8 kButtonRelease = 5;
constexpr quint8 kPropertyNotify = 28;
constexpr quint8 kGenericEvent = 35;
constexpr quint16 kGenericKeyPress = 2;
constexpr quint16 kGenericButtonRelease = 5;
// How long a window manager may hold a click before it hands it on.
constexpr quint32 kPressHeldMs = 2000;
constexpr quint8 kAppend = 2;
constexpr quint32 kStringAtom = 31;

// The X library's and its input extension's, as they lay out what the press watch reads
// (the clock's own connection is the X library's: the input extension's library for the
// X protocol's connection is not installed where Qt brings its own).
struct XGenericEventHead
{
    int type;
    unsigned long serial;
    int sendEvent;
    void *display;
    int extension;
    int evtype;
};
struct XGenericEventCookie
{
    XGenericEventHead head;
    unsigned int cookie;
    void *data;
};
struct XIRawEventHead
{
    XGenericEventHead head;
    unsigned long time;
    int deviceid;
    int sourceid;
    int detail;
};
struct XIEventMask
{
    int deviceid;
    int maskLen;
    unsigned char *mask;
};
union XEventBuffer
{
    int type;
    XGenericEventCookie cookie;
    long pad[24];
};
constexpr int kXGenericEvent = 35;
constexpr int kXIRawButtonPress = 15;
constexpr int kXIAllMasterDevices = 1;

// The presses of a mouse button the user makes, as the X server sees them: the input
// extension's raw events, which come to a client that asks for them on the root window
// whatever grabs the pointer (a window manager's hold on a click it replays later), on a
// connection of the watch's own. Only where the X library and its input extension's
// library are there.
class PressWatch
{
public:
    static std::unique_ptr<PressWatch> open()
    {
        auto w = std::unique_ptr<PressWatch>(new PressWatch);
        if (!w->load())
            return nullptr;
        return w;
    }
    ~PressWatch()
    {
        if (m_display)
            m_close(m_display);
        if (m_xi)
            dlclose(m_xi);
        if (m_x11)
            dlclose(m_x11);
    }

    // The connection's socket: what comes on it is read in as it comes.
    int socket() const { return m_socket; }

    // The presses read in since the last call, each by the X server's time.
    std::vector<quint32> readIn()
    {
        std::vector<quint32> presses;
        while (m_pending(m_display) > 0) {
            XEventBuffer e;
            m_next(m_display, &e);
            if (e.type != kXGenericEvent || e.cookie.head.extension != m_opcode || !m_data(m_display, &e.cookie))
                continue;
            if (e.cookie.head.evtype == kXIRawButtonPress) {
                const auto *raw = static_cast<const XIRawEventHead *>(e.cookie.data);
                // The wheel's steps are presses of buttons 4 to 7: no click.
                if (raw->detail >= 1 && raw->detail <= 3)
                    presses.push_back(quint32(raw->time));
            }
            m_free(m_display, &e.cookie);
        }
        return presses;
    }

private:
    PressWatch() = default;

    bool load()
    {
        m_x11 = dlopen("libX11.so.6", RTLD_LAZY);
        m_xi = m_x11 ? dlopen("libXi.so.6", RTLD_LAZY) : nullptr;
        if (!m_xi)
            return false;
        const auto open = reinterpret_cast<void *(*)(const char *)>(dlsym(m_x11, "XOpenDisplay"));
        m_close = reinterpret_cast<int (*)(void *)>(dlsym(m_x11, "XCloseDisplay"));
        m_pending = reinterpret_cast<int (*)(void *)>(dlsym(m_x11, "XPending"));
        m_next = reinterpret_cast<int (*)(void *, XEventBuffer *)>(dlsym(m_x11, "XNextEvent"));
        m_data = reinterpret_cast<int (*)(void *, XGenericEventCookie *)>(dlsym(m_x11, "XGetEventData"));
        m_free = reinterpret_cast<void (*)(void *, XGenericEventCookie *)>(dlsym(m_x11, "XFreeEventData"));
        const auto root = reinterpret_cast<unsigned long (*)(void *)>(dlsym(m_x11, "XDefaultRootWindow"));
        const auto query = reinterpret_cast<int (*)(void *, const char *, int *, int *, int *)>(
            dlsym(m_x11, "XQueryExtension"));
        const auto flush = reinterpret_cast<int (*)(void *)>(dlsym(m_x11, "XFlush"));
        const auto number = reinterpret_cast<int (*)(void *)>(dlsym(m_x11, "XConnectionNumber"));
        const auto version = reinterpret_cast<int (*)(void *, int *, int *)>(dlsym(m_xi, "XIQueryVersion"));
        const auto select = reinterpret_cast<int (*)(void *, unsigned long, XIEventMask *, int)>(
            dlsym(m_xi, "XISelectEvents"));
        if (!open || !m_close || !m_pending || !m_next || !m_data || !m_free || !root || !query || !flush || !number
            || !version || !select)
            return false;
        m_display = open(nullptr);
        if (!m_display)
            return false;
        m_socket = number(m_display);
        int event = 0, error = 0;
        if (!query(m_display, "XInputExtension", &m_opcode, &event, &error))
            return false;
        // Raw events come whatever grabs the pointer from version 2.1 on.
        int major = 2, minor = 2;
        if (version(m_display, &major, &minor) != 0 || (major == 2 && minor < 1))
            return false;
        unsigned char bits[4] = {};
        bits[kXIRawButtonPress >> 3] |= 1 << (kXIRawButtonPress & 7);
        XIEventMask mask{kXIAllMasterDevices, int(sizeof bits), bits};
        select(m_display, root(m_display), &mask, 1);
        flush(m_display);
        return true;
    }

    void *m_x11 = nullptr;
    void *m_xi = nullptr;
    void *m_display = nullptr;
    int m_socket = -1;
    int m_opcode = 0;
    int (*m_close)(void *) = nullptr;
    int (*m_pending)(void *) = nullptr;
    int (*m_next)(void *, XEventBuffer *) = nullptr;
    int (*m_data)(void *, XGenericEventCookie *) = nullptr;
    void (*m_free)(void *, XGenericEventCookie *) = nullptr;
};

using ChangeProperty = XCookie (*)(void *, quint8, quint32, quint32, quint32, quint8, quint32, const void *);
using InternAtom = XCookie (*)(void *, quint8, quint16, const char *);
using InternAtomReply = XInternAtomReply *(*)(void *, XCookie, void **);
using Flush = int (*)(void *);

// X's clock. The time now is the time the X server stamps on a property's change: a
// change of nothing to a property of a window of the program's own, whose notice comes
// back on Qt's connection behind every key and button the server queued before it.
class XClock : public InputClock, public QAbstractNativeEventFilter
{
public:
    static std::unique_ptr<XClock> open()
    {
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        void *connection = x11 ? static_cast<void *>(x11->connection()) : nullptr;
        void *xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (!connection || !xcb)
            return nullptr;
        auto clock = std::unique_ptr<XClock>(new XClock);
        clock->m_connection = connection;
        clock->m_change = reinterpret_cast<ChangeProperty>(dlsym(xcb, "xcb_change_property"));
        clock->m_flush = reinterpret_cast<Flush>(dlsym(xcb, "xcb_flush"));
        const auto intern = reinterpret_cast<InternAtom>(dlsym(xcb, "xcb_intern_atom"));
        const auto internReply = reinterpret_cast<InternAtomReply>(dlsym(xcb, "xcb_intern_atom_reply"));
        if (!clock->m_change || !clock->m_flush || !intern || !internReply)
            return nullptr;
        static const char name[] = "KORVALL_INPUT_CLOCK";
        XInternAtomReply *reply = internReply(connection, intern(connection, 0, sizeof name - 1, name), nullptr);
        if (!reply)
            return nullptr;
        clock->m_atom = reply->atom;
        std::free(reply);
        // A window never shown, whose property changes Qt's connection hears of.
        clock->m_window.create();
        clock->m_windowId = quint32(clock->m_window.winId());
        QCoreApplication::instance()->installNativeEventFilter(clock.get());
        // The presses are read in as they come, so that none waits on the X server's side.
        if (clock->m_watch) {
            clock->m_pressesCome = std::make_unique<QSocketNotifier>(clock->m_watch->socket(), QSocketNotifier::Read);
            XClock *c = clock.get();
            QObject::connect(clock->m_pressesCome.get(), &QSocketNotifier::activated, [c] { c->readInPresses(); });
        }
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
        m_change(m_connection, kAppend, m_windowId, m_atom, kStringAtom, 8, 0, nullptr);
        m_flush(m_connection);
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
    std::vector<quint64> pressesMade(quint64 before) override
    {
        if (!m_watch)
            return {};
        readInPresses();
        // A press another program took (a click on another window, on the frame) is never
        // handed over: forgotten once it is older than any window manager holds one.
        while (!m_presses.empty() && madeBefore(m_presses.front() + kPressHeldMs, before))
            m_presses.pop_front();
        std::vector<quint64> made;
        for (const quint32 t : m_presses)
            if (madeBefore(t, before))
                made.push_back(t);
        return made;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        const quint8 kind = static_cast<const quint8 *>(message)[0] & 0x7f;
        if (kind >= kKeyPress && kind <= kButtonRelease) {
            XKeyHead head;
            std::memcpy(&head, message, sizeof head);
            readIn(head.time, kind <= kKeyPress + 1);
            return false;
        }
        if (kind == kGenericEvent) {
            XGenericHead head;
            std::memcpy(&head, message, sizeof head);
            if (head.kind >= kGenericKeyPress && head.kind <= kGenericButtonRelease)
                readIn(head.time, head.kind <= kGenericKeyPress + 1);
            return false;
        }
        if (kind != kPropertyNotify)
            return false;
        XPropertyNotify change;
        std::memcpy(&change, message, sizeof change);
        if (change.window != m_windowId || change.atom != m_atom)
            return false;
        if (!m_asked.empty()) {
            const Asked asked = std::move(m_asked.front());
            m_asked.pop_front();
            noteOffset(change.time - asked.at);
            if (asked.answer)
                asked.answer(change.time);
        }
        return true;
    }

private:
    XClock() = default;

    void readInPresses()
    {
        for (const quint32 t : m_watch->readIn())
            m_presses.push_back(t);
        // Only the latest matter: no window manager holds more.
        while (m_presses.size() > 64)
            m_presses.pop_front();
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

    void *m_connection = nullptr;
    ChangeProperty m_change = nullptr;
    Flush m_flush = nullptr;
    quint32 m_atom = 0;
    QWindow m_window;
    quint32 m_windowId = 0;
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
    // The presses the user made lately.
    std::unique_ptr<PressWatch> m_watch = PressWatch::open();
    std::deque<quint32> m_presses;
    std::unique_ptr<QSocketNotifier> m_pressesCome;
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
