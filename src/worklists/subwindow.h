#pragma once
// The search and list windows as sub-windows of the workspace. A widget inside an MDI
// sub-window gets no WindowActivate of its own: its activation step runs when the
// workspace reports its sub-window active, by a click as well as from code.
#include <functional>

class QMdiSubWindow;
class QObject;

namespace korvall {

// Runs activated whenever sub becomes the workspace's active sub-window, and
// deactivated (when given) whenever another one, or none, becomes active instead;
// for as long as receiver lives.
void onSubWindowActivation(QMdiSubWindow *sub, QObject *receiver, std::function<void()> activated,
                           std::function<void()> deactivated = {});

// Shows the sub-window and makes it the active one. One that was hidden while it was
// still the active one is activated anew, so that its activation step runs.
void showSubWindow(QMdiSubWindow *sub);

} // namespace korvall
