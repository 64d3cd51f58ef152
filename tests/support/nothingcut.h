#pragma once
// The screenshot check: at a window's opening size no label, button, check box,
// option button, combo box, date or text field, no grid heading and no grid cell of
// the rows shown is narrower than its text in its own font, and every button is
// wholly inside the window. A key (one word with a digit: numbers, land and property
// numbers, ID numbers, dates, shares) is never cut; a free text (a name, a place) may
// be cut only where the grid's columns fill its width and no more (or where it runs
// on into empty cells), and then shows whole as the cell's tooltip: in a grid that
// scrolls sideways anyway it is never cut; in a row made tall enough to wrap its
// texts, each shows whole in its lines. A grid heading breaks only at its blanks (one
// with a line break written into it fails) and into no more lines than its head has.
// No control's text runs past its window's or container's edge, and no control is
// drawn over the text of another (a later sibling, or a container's frame or title).
// Each fault is a test failure naming the control and the text. Controls named in
// noRoom are left out of the width checks: each must be one the window is required
// to place with no room for its text. With KORVALL_CUT_PICTURES naming a folder, each
// window looked at is saved there as a picture.
#include <QStringList>

class QWidget;

namespace korvall::test {

void expectNothingCut(QWidget *window, const QStringList &noRoom = {});

} // namespace korvall::test
