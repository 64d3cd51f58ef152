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

// The exit status of a run that ended on a failure (link, refused request, ...).
constexpr int kFailureExitStatus = 1;

// The program ends at once: no message, no closing request, no window handling.
// Every end but the ordinary one (the main window's unload) is a failure and exits
// with a non-zero status; a run marked failed never exits with 0. Tests replace the
// handler (the default exits the process); the handler must not return, so the test
// handler throws ProgramEnded.
[[noreturn]] void endProgram(int status = kFailureExitStatus);
using EndProgramHandler = std::function<void()>;
// Installing a handler also forgets the last status and the failed mark.
EndProgramHandler setEndProgramHandler(EndProgramHandler handler);

// Marks the run as failed: an ordinary end that follows (such as the unload of the
// main window that a fatal error closes) still exits with kFailureExitStatus.
void markRunFailed();
// The status the last endProgram() ended (or, under a test handler, would end) with;
// -1 when the program has not ended.
int lastEndStatus();

} // namespace korvall
