#pragma once
// A window's change mark: whether the user changed a value the window's record or save
// takes since the window was last filled or saved. One rule for every window, put on
// the application at start-up as the closing rule is, so that no window lists its
// fields for it: whatever the user types, pastes, drops, picks or toggles in a control
// that holds a value (a text, number, date or masked field, a combo box, an option, a
// check box, a checkable frame, a spin box, a text box), on any page and in any frame
// of the window, marks the window. A popup (a combo's list, a date's calendar, a
// field's context menu) marks the window of the control it came from.
//
// Not marked: the program's own fills (a load, a lookup's answer, another window's
// press writing into it), a grid's cells (each row is stored, asked about or held as it
// is left: the grid's own departure), and a control declared to search or filter only.
// The marks the Parts give a window stay as they set them; this mark decides whether a
// replacement or a close asks about what the user typed.
class QWidget;

namespace korvall {

// Puts the rule on the application; once, at start-up.
void installChangeMark();

// True when the user changed a value of the window (the widget in its workspace frame,
// or a window of its own; its frame names it too) since it was last filled or saved.
bool userChanged(const QWidget *window);

// The window shows what it read or stored: nothing the user changed stands. A window
// calls it where its load or save leaves its fields as stored.
void setUnchanged(QWidget *window);

// A choice the user made elsewhere (a picker window, a list of the window's own) was
// written into control: the user's change of the control's window.
void markPicked(QWidget *control);

// The control (and every control inside it) only searches or filters what the window
// shows: what is typed there changes nothing the window stores.
void setSearchOnly(QWidget *control);

// Whether the user's edits of control mark a window: a control that holds a value, not
// a cell editor of a grid, not inside a search-only control.
bool marksAWindow(const QWidget *control);

// The window whose mark control's edits set (null when none).
QWidget *markedWindowOf(const QWidget *control);

} // namespace korvall
