/*
 * Sends fake keyboard and pointer input to an X server through XTEST and reads the server's clock
 * back from property-change events. load() must succeed before the input and clock calls, which
 * use its connections unchecked. Input and serverTime() share one connection, so a stamp comes
 * after the input sent before it; timeNow() has the other to itself. Key, motion and button
 * requests may sit in Xlib's buffer until flush() or a stamp sends them.
 */
#include "xkeys.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>

namespace korvall::test {

bool XKeys::load()
{
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        disconnect();
        return false;
    }
    // A window never shown, whose property changes this connection hears of: the clock.
    XSetWindowAttributes attributes{};
    // Without this mask no PropertyNotify would arrive and stampOfAChange() would wait forever.
    attributes.event_mask = PropertyChangeMask;
    m_clockWindow = XCreateWindow(m_display, DefaultRootWindow(m_display), -10, -10, 1, 1, 0, 0, InputOnly,
                                  CopyFromParent, CWEventMask, &attributes);
    m_clockAtom = XInternAtom(m_display, "KORVALL_TEST_CLOCK", False);
    m_reading = XOpenDisplay(nullptr);
    // What is already open stays set on this return; the destructor's disconnect() closes it.
    if (!m_reading)
        return false;
    m_readingWindow = XCreateWindow(m_reading, DefaultRootWindow(m_reading), -10, -10, 1, 1, 0, 0, InputOnly,
                                    CopyFromParent, CWEventMask, &attributes);
    return m_clockWindow != 0 && m_readingWindow != 0;
}

namespace {

// The stamp of a change of nothing to a property of window: the X server's time as it
// takes the change, after every request sent on the connection before it.
quint64 stampOfAChange(Display *display, Window window, Atom atom)
{
    // Appending zero bytes leaves the value alone but still raises PropertyNotify.
    XChangeProperty(display, window, atom, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent e;
    // Sends the buffered requests, then blocks until this window's event comes; other events stay
    // queued.
    XIfEvent(
        display, &e,
        [](Display *, XEvent *event, XPointer w) -> Bool {
            return event->type == PropertyNotify && event->xproperty.window == *reinterpret_cast<Window *>(w);
        },
        reinterpret_cast<XPointer>(&window));
    return quint64(e.xproperty.time);
}

} // namespace

std::pair<quint64, long long> XKeys::timeNow()
{
    const std::lock_guard<std::mutex> lock(m_readingLock);
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    // Read after the lock is taken, so waiting for another thread is not counted: asked at 1000
    // and back at 1003 gives 3.
    const long long asked = now();
    const quint64 time = stampOfAChange(m_reading, m_readingWindow, m_clockAtom);
    return {time, now() - asked};
}

void XKeys::disconnect()
{
    if (m_display) {
        if (m_clockWindow)
            XDestroyWindow(m_display, m_clockWindow);
        XCloseDisplay(m_display);
    }
    if (m_reading) {
        if (m_readingWindow)
            XDestroyWindow(m_reading, m_readingWindow);
        XCloseDisplay(m_reading);
    }
    // Cleared because load() may have disconnected already when the destructor does so again.
    m_display = nullptr;
    m_reading = nullptr;
    m_clockWindow = 0;
    m_readingWindow = 0;
}

quint64 XKeys::serverTime()
{
    return stampOfAChange(m_display, m_clockWindow, m_clockAtom);
}

void XKeys::grabPointer(bool grab)
{
    if (grab)
        XGrabPointer(m_display, DefaultRootWindow(m_display), False, ButtonPressMask | ButtonReleaseMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    else
        XUngrabPointer(m_display, CurrentTime);
    XFlush(m_display);
}

void XKeys::key(const std::string &name, bool down)
{
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(name.c_str()));
    // Code 0 means the layout has no key for the name; nothing is typed then.
    if (code != 0)
        XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
}

void XKeys::moveTo(int x, int y)
{
    // Screen -1 is the one the pointer is on.
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
}

void XKeys::button(unsigned number, bool down)
{
    XTestFakeButtonEvent(m_display, number, down ? True : False, CurrentTime);
}

void XKeys::flush()
{
    XFlush(m_display);
}

} // namespace korvall::test
