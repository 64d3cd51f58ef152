#pragma once
// The search and list windows as sub-windows of the workspace. A widget inside an MDI
// sub-window gets its main window's WindowActivate, not one of its own: its activation
// step runs when its sub-window is brought to the front of the workspace, by a click as
// well as from code (activation.h says when that is).
#include <QString>
#include <Qt>
#include <functional>

class QMdiSubWindow;
class QObject;
class QWidget;

namespace korvall {

// Runs activated whenever sub is brought to the front as the workspace's active
// sub-window (not when the program comes back to it from another application or from
// a box or modal dialog of its own), and deactivated (when given) whenever another
// one, or none, becomes active instead; for as long as receiver lives.
void onSubWindowActivation(QMdiSubWindow *sub, QObject *receiver, std::function<void()> activated,
                           std::function<void()> deactivated = {});

// Places w in the program's workspace as a fixed sub-window (title bar, no minimise
// or maximise; extra adds flags such as the close button), hidden until shown and
// deleted with its frame, named frameName and captioned as w; activated runs each time
// it is brought to the front. Without a workspace w only deletes itself when closed. The frame, or
// nullptr.
QMdiSubWindow *addFixedSubWindow(QWidget *w, const QString &frameName, std::function<void()> activated = {},
                                 Qt::WindowFlags extra = {});

// Deletes w together with its sub-window frame, or alone when it has none.
void deleteWithFrame(QWidget *w);

// Closes w's sub-window frame, or w itself when it has none.
void closeWithFrame(QWidget *w);

// Makes the sub-window the active one again when it is still shown: a window that
// closes hands the workspace back to the one that opened it.
void activateIfShown(QMdiSubWindow *sub);

// Shows the sub-window and makes it the active one, also one that was open already;
// the workspace's window comes to the front over another window of the program (not
// over a box waiting for an answer). One that was hidden while it was still the
// active one is activated anew, so that its activation step runs.
void showSubWindow(QMdiSubWindow *sub);

// Shows the window in its workspace frame and makes that the active one; outside the
// workspace shows the window itself, raised and active.
void showWindow(QWidget *w);

} // namespace korvall
