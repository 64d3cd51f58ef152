#pragma once
#include <QString>

class QListWidget;
class QListWidgetItem;
class QWidget;

namespace korvall::test {
// Types text as key presses; letters outside ASCII go as text events, since
// QTest::keyClicks aborts on them.
void typeText(QWidget *w, const QString &text);

// Double-clicks an item of a list as a user does: a click, then the double click,
// on the item's middle (scrolled into view first). A missing item fails the test.
void doubleClickItem(QListWidget *list, QListWidgetItem *item);
void doubleClickRow(QListWidget *list, int row);
} // namespace korvall::test
