#pragma once
#include <QString>

class QWidget;

namespace korvall::test {
// Types text as key presses; letters outside ASCII go as text events, since
// QTest::keyClicks aborts on them.
void typeText(QWidget *w, const QString &text);
} // namespace korvall::test
