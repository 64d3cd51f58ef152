#pragma once
// How a window closes. A window that asks before it drops a change gives its closing
// step once (the question with its checks and what each answer does); every road that
// closes it runs that step: its cancel button and Esc, the close box, Ctrl+F4 and the
// frame's menu (each closes the frame, which closes the window first), a close from
// code, and the main window's quit. The window closes only when the step lets it; its
// unload then runs as before. The program's own closes (after a save or a delete, or
// when it leaves the working database) do not ask.
#include <functional>

class QWidget;

namespace korvall {

// Gives window its closing step: true lets the window close, false keeps it open as it
// is. The step may show boxes and send requests; it may also close or delete the
// window itself.
void setClosingStep(QWidget *window, std::function<bool()> step);

// The focus in the button's window goes to the button, as a click on it takes it: a
// field or grid that stores or asks as it loses the focus does so now, as for the click.
// Nothing happens when the focus is outside the window or on the button already.
void takeFocusAsClicked(QWidget *button);

// A road of the user's: closes the window's frame (or the window outside the
// workspace) through its closing step. True when the window closed.
bool closeAsked(QWidget *window);

// The program's own close: the window's frame (or the window) closes without its
// closing step; its unload runs.
void closeUnasked(QWidget *window);

// While one lives, every close is the program's own and asks nothing.
class ClosingByProgram
{
public:
    ClosingByProgram();
    ~ClosingByProgram();
    ClosingByProgram(const ClosingByProgram &) = delete;
    ClosingByProgram &operator=(const ClosingByProgram &) = delete;
};
bool closingByProgram();

// The main window's quit: closes every shown window that has a closing step, each
// through its step, the last opened first; false as soon as one stays open.
bool closeWindowsWithSteps();

} // namespace korvall
