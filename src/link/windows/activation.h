#pragma once
// When a window's activation step runs. The step belongs to the window being brought to
// the front: it runs when the program's front window changes to it from another window
// of the program, or from none. It does not run when the program comes back to the same
// window from another application, nor when a box or modal dialog the window opened
// closes and hands it the focus back: a step that shows a box would start again at
// every answer. Inside the workspace the front window is the active sub-window, which
// comes to the front when the workspace makes it active instead of another one or none
// (the main window coming back from a window outside it leaves it where it was); a
// window outside the workspace is its own top-level window. One record of the front
// window serves the whole program, so that both kinds agree.
#include <functional>

class QEvent;
class QMdiSubWindow;
class QObject;
class QWidget;

namespace korvall {

// For a top-level window's event(): true when event is its QEvent::WindowActivate and
// the window comes to the front with it, so that its activation step is due.
bool broughtToFront(QWidget *window, QEvent *event);

// Runs activated whenever sub is brought to the front as the workspace's active
// sub-window, and deactivated (when given) whenever another sub-window, or none, becomes
// the workspace's active one instead; for as long as receiver lives.
void onFrontSubWindow(QMdiSubWindow *sub, QObject *receiver, std::function<void()> activated,
                      std::function<void()> deactivated);

// Forgets that the sub-window is at the front, so that activating it again runs its
// step: for one shown anew after it was hidden while still the active one.
void leaveFront(QMdiSubWindow *sub);

} // namespace korvall
