#include "xkeys.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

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
    attributes.event_mask = PropertyChangeMask;
    m_clockWindow = XCreateWindow(m_display, DefaultRootWindow(m_display), -10, -10, 1, 1, 0, 0, InputOnly,
                                  CopyFromParent, CWEventMask, &attributes);
    m_clockAtom = XInternAtom(m_display, "KORVALL_TEST_CLOCK", False);
    return m_clockWindow != 0;
}

void XKeys::disconnect()
{
    if (m_display) {
        if (m_clockWindow)
            XDestroyWindow(m_display, m_clockWindow);
        XCloseDisplay(m_display);
    }
    m_display = nullptr;
    m_clockWindow = 0;
}

quint64 XKeys::serverTime()
{
    XChangeProperty(m_display, m_clockWindow, m_clockAtom, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent e;
    XIfEvent(
        m_display, &e,
        [](Display *, XEvent *event, XPointer window) -> Bool {
            return event->type == PropertyNotify && event->xproperty.window == *reinterpret_cast<Window *>(window);
        },
        reinterpret_cast<XPointer>(&m_clockWindow));
    return quint64(e.xproperty.time);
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
    if (code != 0)
        XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
}

void XKeys::moveTo(int x, int y)
{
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
