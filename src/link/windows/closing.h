#pragma once
// How a window closes. Every road out of a window the user takes (its cancel button
// and Esc from any page, the close box, Ctrl+F4 and the frame's menu, a close event of
// the window system, the main window's quit, and the close of the working data's
// windows when a list or search window is activated) runs one rule:
//   1. the focus leaves the field it is in as a click on the window's cancel button
//      takes it, so a field or grid that stores or asks as it is left does so before
//      anything of the close goes out;
//   2. a window that asks before it drops a change runs its closing step (the
//      question with its checks and what each answer does); it closes only when the
//      step lets it;
//   3. its unload then runs as before.
// No window asks for this: the rule is installed on the application, and a window
// gives only its step, if it has a question. The program's own closes (after a save or
// a delete, or when the working data are gone) do not ask.
#include <functional>

class QAbstractButton;
class QWidget;

namespace korvall {

// Puts the rule on the application's windows; once, at start-up.
void installClosingRule();

// Gives window its closing step: true lets the window close, false keeps it open as it
// is. The step may show boxes and send requests; it may also close or delete the
// window itself.
void setClosingStep(QWidget *window, std::function<bool()> step);
bool hasClosingStep(const QWidget *window);

// The focus in the button's window goes to the button, as a click on it takes it: a
// field or grid that stores or asks as it loses the focus does so now, as for the click.
// With another window active, the field the window holds in hand is left all the same
// (it lost the focus as a window is left, which stores nothing). Nothing happens when
// the focus is on the button already.
void takeFocusAsClicked(QWidget *button);

// The window's cancel button (korvall::setCancelButton): the one shown, else one on a
// page not shown; null when it has none.
QAbstractButton *cancelButtonOf(const QWidget *window);

// A road of the user's: closes the window's frame (or the window outside the
// workspace) through the rule. True when the window closed.
bool closeAsked(QWidget *window);

// A window filled again while it is open (an opener puts another record into it, or
// the same one anew): what the user typed in it goes as at a close of the user's, by
// the rule's first two steps (the field in hand is left, and a window with a closing
// step asks). True when the window may be filled; false keeps it as it is (the user
// kept the change, or the window went on its own road). Under ClosingByProgram (the
// window read again after its own save) nothing is asked.
bool mayFillAgain(QWidget *window);

// True while mayFillAgain runs a window's closing step. A close of the user's own may let
// a change go unasked where the window's cancel drops it by the user's choice (a new
// record not yet numbered, a window without a question); a press in another window that
// fills it again is no such choice, so the step asks about what was typed then.
bool fillingAgain();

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

// The main window's quit: closes every open window of the program, each by the rule,
// the last opened first; false as soon as one stays open.
bool closeOpenWindows();

// True while the quit closes the open windows (closeOpenWindows): the status line goes
// with the main window then, so a window that would name a change it did not save as
// it closes asks about it instead, in a box the user reads.
bool quitting();

} // namespace korvall
