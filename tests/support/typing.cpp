/*
 * Enters text and clicks list items by sending widgets the events a user's actions would cause.
 * Those events are handled before the helpers return, so a test can read the result straight away.
 * The two menu pastes share pasteOfMenu(), the two drops share dropTextAt(), and enterText()
 * chooses a way by its Entry value. Pasting replaces the clipboard's text and does not put the old
 * one back.
 */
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
        // Asked anew for each character, since a field that is full may pass the keyboard on to
        // the next.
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

namespace {

// The field's own menu, opened as its right click opens it, with the clipboard's text;
// its "Paste" action, or a failure of the test.
QAction *pasteOfMenu(QWidget *w, const QString &text, QMenu **menu)
{
    // Filled before the menu opens, because Qt enables Paste by what the clipboard holds at that
    // moment.
    QGuiApplication::clipboard()->setText(text);
    const QPoint at = w->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
    QApplication::processEvents();
    *menu = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMenu *>(top); m && m->isVisible())
            *menu = m;
    // EXPECT and not ASSERT, which needs a function returning void; the caller gets null and must
    // check for it.
    EXPECT_NE(*menu, nullptr) << "no context menu";
    // Found by the object name Qt gives the action, so a translated label does not matter.
    QAction *paste = *menu ? (*menu)->findChild<QAction *>(QStringLiteral("edit-paste")) : nullptr;
    EXPECT_NE(paste, nullptr) << "no Paste in the context menu";
    return paste;
}

void dropTextAt(QWidget *w, const QString &text, QPointF at)
{
    // May live on the stack, as sendEvent() is done with each event before it returns. The
    // widget's answers to enter and move are not looked at: the drop follows in any case.
    QMimeData mime;
    mime.setText(text);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
}

} // namespace

void pasteTextFromMenu(QWidget *w, const QString &text)
{
    QMenu *menu = nullptr;
    if (QAction *paste = pasteOfMenu(w, text, &menu))
        paste->trigger();
    // Triggering the action, unlike clicking it, leaves the menu open.
    if (menu)
        menu->close();
}

void pasteTextFromMenuByClick(QWidget *w, const QString &text)
{
    QMenu *menu = nullptr;
    if (QAction *paste = pasteOfMenu(w, text, &menu))
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    QApplication::processEvents();
}

void dropText(QWidget *w, const QString &text)
{
    // QRectF halves the full size: 100 by 20 gives (50, 10), where QRect's center would give (49,
    // 9).
    dropTextAt(w, text, QRectF(w->rect()).center());
}

void dropTextAtStart(QWidget *w, const QString &text)
{
    dropTextAt(w, text, QPointF(3, w->height() / 2.0));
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
    // A last field without its mark is not counted: "1;2;3;" gives 3, "1;2;3" gives 2, an empty
    // text 0.
    return int(payload.count(u';'));
}

void doubleClickItem(QListWidget *list, QListWidgetItem *item)
{
    ASSERT_NE(item, nullptr);
    list->scrollToItem(item);
    // Taken after the scroll, since the rectangle is in the viewport's coordinates and moves with
    // it.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void doubleClickRow(QListWidget *list, int row)
{
    // A row out of range gives a null item, which fails the assertion there.
    doubleClickItem(list, list->item(row));
}

} // namespace korvall::test
