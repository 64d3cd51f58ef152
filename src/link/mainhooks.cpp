/*
 * Keeps the registered main window and end handler for the link services, which can run without a
 * window.
 */
#include "mainhooks.h"

#include <cstdio>
#include <cstdlib>

namespace korvall {

static MainWindowHooks *s_hooks = nullptr;
static EndProgramHandler s_endHandler;

void setMainWindowHooks(MainWindowHooks *hooks)
{
    s_hooks = hooks;
}

MainWindowHooks *mainWindowHooks()
{
    return s_hooks;
}

void setIdleTimerActive(bool active)
{
    if (s_hooks)
        s_hooks->setIdleTimerActive(active);
}

void endProgram()
{
    if (s_endHandler)
        s_endHandler();
    // _Exit does not flush stdio buffers, so pending output would be lost without this.
    std::fflush(nullptr);
    std::_Exit(0);
}

EndProgramHandler setEndProgramHandler(EndProgramHandler handler)
{
    EndProgramHandler old = std::move(s_endHandler);
    s_endHandler = std::move(handler);
    return old;
}

} // namespace korvall
