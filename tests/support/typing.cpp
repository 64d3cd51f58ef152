#include "typing.h"

#include <QListWidget>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace korvall::test {

void typeText(QWidget *w, const QString &text)
{
    for (QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClicks(w, QString(ch));
        } else {
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

void doubleClickItem(QListWidget *list, QListWidgetItem *item)
{
    ASSERT_NE(item, nullptr);
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void doubleClickRow(QListWidget *list, int row)
{
    doubleClickItem(list, list->item(row));
}

} // namespace korvall::test
