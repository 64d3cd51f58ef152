#pragma once
// What the window layer registers with the layers beneath it.

namespace korvall {

// Registers the message box, the frame's SQL messages and the main window's close
// with the wire, and the rules every window's controls follow (fitted to their
// text, their fields refusing what the register cannot take); called once at start
// (the program's main and the tests' main).
void installLinkWindows();

} // namespace korvall
