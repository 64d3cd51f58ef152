#pragma once
// How the program's boxes are shown: modally, or answered by a stand-in in tests.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace korvall {

// Stands in for the user at every box the program shows (frmBodBox, and the plain
// box of SynaVillu, a QMessageBox): called once the box is built and shown, in
// place of its modal wait. It answers as a user would, by clicking one of the box's
// buttons or sending it keys; a box still open when it returns is closed without a
// button (the program's own box then answers as its safe button does). Tests install
// one (tests/support/boxes.h); the program never does.
using BoxResponder = std::function<void(QDialog &box)>;
// Returns the responder it replaces; an empty one restores the modal wait.
BoxResponder setBoxResponder(BoxResponder responder);
const BoxResponder &boxResponder();

// The property a window shown as a box carries: its presses answer the press that
// raised it, where another window's presses are actions of their own.
inline constexpr const char *kBoxProperty = "korvallBox";

// True for a box (a message, a question, a file or printer choice, a popup list): its
// presses answer the press that raised it. Any other window runs its presses as
// actions of their own, and sends its requests to its own database.
bool isBoxWindow(const QWidget *window);

// Shows a built box: modally, or through the responder when one is installed.
// Returns the dialog's result.
int runBox(QDialog &box);

// The program's title, shown by boxes that get no title of their own.
QString programTitle();

} // namespace korvall
