#pragma once
// Shows a window of its own as a modal dialog and waits until it is hidden, closed or
// gone: the pickers' road is modal from the caller's button down to the last choice.
class QWidget;

namespace korvall {
void showModal(QWidget *window);
}
