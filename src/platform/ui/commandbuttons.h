#pragma once
// The Cancel property of command buttons: the window's cancel or close button, which
// Escape presses and which stays enabled in a view-only window.
class QAbstractButton;
class QWidget;

namespace korvall {

// Marks (or unmarks) the button as its window's cancel button; Escape anywhere in the
// window then clicks it.
void setCancelButton(QAbstractButton *button, bool cancel = true);
bool isCancelButton(const QWidget *button);

} // namespace korvall
