#pragma once
#include <QString>
#include <functional>

// What the link services drive of the main window: its status line and its idle
// timer. The main window registers itself; without one, the status text is only
// kept (so services run, and are tested, without a window).
class MainWindowHooks
{
public:
    virtual ~MainWindowHooks() = default;
    virtual void setStatusText(const QString &text) = 0;
    virtual void setIdleTimerActive(bool active) = 0;
};

namespace korvall {

void setMainWindowHooks(MainWindowHooks *hooks);
MainWindowHooks *mainWindowHooks();

// The idle timer, switched off around every link call.
void setIdleTimerActive(bool active);

// Thrown by the test handler of endProgram().
struct ProgramEnded
{
};

// The program ends at once: no message, no closing request, no window handling.
// Tests replace the handler (the default exits the process); the handler must not
// return, so the test handler throws ProgramEnded.
[[noreturn]] void endProgram();
using EndProgramHandler = std::function<void()>;
EndProgramHandler setEndProgramHandler(EndProgramHandler handler);

} // namespace korvall
