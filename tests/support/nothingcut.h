#pragma once
// The screenshot check: at a window's opening size no label, button, check box,
// option button, date or text field and no one-word grid cell (keys, numbers, dates)
// of the rows shown is narrower than its text in its own font. Each cut control is a
// test failure naming the control and the text.
class QWidget;

namespace korvall::test {

void expectNothingCut(QWidget *window);

} // namespace korvall::test
