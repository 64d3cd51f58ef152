#pragma once
// The screenshot check: at a window's opening size no label, button, check box,
// option button, date or text field, and no grid cell of the rows shown that holds a
// key (one word with a digit: numbers, land and property numbers, ID numbers, dates,
// shares), is narrower than its text in its own font, and every button is wholly
// inside the window. Each cut control is a test failure naming the control and the
// text. Controls named in noRoom are left out: those the window places with no room
// for their text before the next control.
#include <QStringList>

class QWidget;

namespace korvall::test {

void expectNothingCut(QWidget *window, const QStringList &noRoom = {});

} // namespace korvall::test
