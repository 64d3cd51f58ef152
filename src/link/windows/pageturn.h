#pragma once
// A tabbed window's page turned by the user. Every way the user turns a page of a tab
// control (a click or double click on another tab, the wheel over the tab strip, the
// strip's arrow, Home and End keys, Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Up and Down, a
// tab's access key, a tab clicked in a window that was not in front) first leaves the
// row in hand of each grid on the page that goes, as the grid's own departure leaves it
// when the keyboard leaves the grid: its cell's edit taken in, then leaveCell with no
// cell to go to (-1, -1), so that the row is stored or refused by the grid's handler.
// A grid the keyboard had already left (a click gives the keyboard to the window's frame
// before the tab hears of it) made that departure then: its verdict stands and its
// handler is not asked twice. A grid takes Ctrl+Page Up and Down as moves of its own
// cursor: from a grid on a page the guard turns the page itself.
// A handler that keeps the row (a check refused it, its change stays pending) says so
// by the departure's cancel flag, as it does for a move inside the grid. A row so kept
// holds the page where it stands: the grid keeps its cursor and takes the keyboard
// back, and the refusal stays on the status line (where the handler said nothing, the
// guard names the row as not stored). The program's own turning (a load, an import, a
// computation) goes straight to the tab control and is not held.
//
// One guard, installed once on the application, serves every tab control of every
// window, whatever grids its pages hold: no window lists its grids or its tabs for it.
namespace korvall {

// Puts the guard on the application; once, at start-up.
void installPageTurnGuard();

} // namespace korvall
