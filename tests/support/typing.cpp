#include "typing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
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

void typeOnIcelandic(QWidget *w, const QString &text)
{
    static const QString deadKeyLetters = QStringLiteral("áéíóúýÁÉÍÓÚÝ");
    for (const QChar ch : text) {
        QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        if (!deadKeyLetters.contains(ch)) {
            typeText(to, QString(ch));
            continue;
        }
        QInputMethodEvent letter;
        letter.setCommitString(QString(ch));
        QCoreApplication::sendEvent(to, &letter);
    }
}

void pasteText(QWidget *w, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

void pasteTextFromMenu(QWidget *w, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    const QPoint at = w->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
    QMenu *menu = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMenu *>(top); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr) << "no context menu";
    QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
    ASSERT_NE(paste, nullptr) << "no Paste in the context menu";
    paste->trigger();
    menu->close();
}

void dropText(QWidget *w, const QString &text)
{
    QMimeData mime;
    mime.setText(text);
    const QPointF at = QRectF(w->rect()).center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
}

const char *entryName(Entry how)
{
    switch (how) {
    case Entry::Typed: return "typed";
    case Entry::Pasted: return "pasted";
    case Entry::Dropped: return "dropped";
    }
    return "?";
}

void enterText(QWidget *w, const QString &text, Entry how)
{
    switch (how) {
    case Entry::Typed: typeText(w, text); break;
    case Entry::Pasted: pasteText(w, text); break;
    case Entry::Dropped: dropText(w, text); break;
    }
}

int fieldCount(const QString &payload)
{
    return int(payload.count(u';'));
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
