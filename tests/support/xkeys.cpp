#include "xkeys.h"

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
    return true;
}

void XKeys::disconnect()
{
    if (m_display)
        XCloseDisplay(m_display);
    m_display = nullptr;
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
