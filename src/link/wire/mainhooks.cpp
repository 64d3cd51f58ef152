/*
 * Holds the registered window and end handler, and settles the exit status before handler or
 * process exit runs.
 */
#include "mainhooks.h"

#include <cstdio>
#include <cstdlib>

namespace korvall {

static MainWindowHooks *s_hooks = nullptr;
static EndProgramHandler s_endHandler;
static bool s_runFailed = false;
static int s_lastEndStatus = -1;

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

void endProgram(int status)
{
    // After markRunFailed(), 0 becomes 1 but 3 stays 3.
    if (status == 0 && s_runFailed)
        status = kFailureExitStatus;
    // Stored first, since a handler that throws never returns here.
    s_lastEndStatus = status;
    if (s_endHandler)
        s_endHandler();
    // _Exit runs no destructors or atexit functions, so buffered output is flushed here.
    std::fflush(nullptr);
    std::_Exit(status);
}

EndProgramHandler setEndProgramHandler(EndProgramHandler handler)
{
    EndProgramHandler old = std::move(s_endHandler);
    s_endHandler = std::move(handler);
    // Putting an old handler back resets these too: read lastEndStatus() before that.
    s_runFailed = false;
    s_lastEndStatus = -1;
    return old;
}

void markRunFailed()
{
    s_runFailed = true;
}

int lastEndStatus()
{
    return s_lastEndStatus;
}

} // namespace korvall
