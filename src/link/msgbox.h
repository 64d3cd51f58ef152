#pragma once
// The program's own message box (window frmBodBox).
#include <QString>
#include <functional>

class QDialog;

// Shows text in the program's message box with the platform's numeric style
// (buttons + 16 x icon + 256 x default button + 4096 x system-modal) and returns the
// standard result code (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No),
// also kept in gBodSvar. An empty title shows the program's title; a non-empty
// captionK replaces the caption of button K.
int SynaSkilabod(const QString &text, int style = 0, const QString &title = QString(),
                 const QString &caption1 = QString(), const QString &caption2 = QString(),
                 const QString &caption3 = QString());

extern int gSjalfgefinnHnappur; // default-button part of the last style

namespace korvall {

// Stands in for the user at every box the program shows (frmBodBox, and the plain
// box of SynaVillu, a QMessageBox): called once the box is built and shown, in
// place of its modal wait. It answers as a user would, by clicking one of the box's
// buttons or sending it keys; a box still open when it returns is closed without an
// answer. Tests install one (tests/support/boxes.h); the program never does.
using BoxResponder = std::function<void(QDialog &box)>;
// Returns the responder it replaces; an empty one restores the modal wait.
BoxResponder setBoxResponder(BoxResponder responder);
const BoxResponder &boxResponder();

// Shows a built box: modally, or through the responder when one is installed.
// Returns the dialog's result.
int runBox(QDialog &box);

// The program's title, shown by boxes that get no title of their own.
QString programTitle();

} // namespace korvall
