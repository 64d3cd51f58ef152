#pragma once
#include <QString>

class QListWidget;
class QListWidgetItem;
class QWidget;

namespace korvall::test {
// Types text as key presses; letters outside ASCII go as text events, since
// QTest::keyClicks aborts on them.
void typeText(QWidget *w, const QString &text);
// Types text as the Icelandic keyboard types it, into the widget that has the keyboard
// (w first): a letter a dead key composes (á é í ó ú ý, and their capitals) comes as the
// input method's text, every other character as a key.
void typeOnIcelandic(QWidget *w, const QString &text);

// Puts text on the clipboard and pastes it with Ctrl+V, as a user does.
void pasteText(QWidget *w, const QString &text);
// Puts text on the clipboard and pastes it through the field's context menu ("Paste").
void pasteTextFromMenu(QWidget *w, const QString &text);
// The same, the menu's "Paste" clicked with the mouse as a user clicks it.
void pasteTextFromMenuByClick(QWidget *w, const QString &text);
// Drags text from elsewhere and drops it on the middle of w (enter, move, drop).
void dropText(QWidget *w, const QString &text);
// The same, let go at the field's start (a masked field takes a drop only where its
// input begins).
void dropTextAtStart(QWidget *w, const QString &text);

// How a user puts a text into a field: typed, pasted (Ctrl+V) or dropped.
enum class Entry { Typed, Pasted, Dropped };
const char *entryName(Entry how);
void enterText(QWidget *w, const QString &text, Entry how);

// The fields of a request's text: the count of ";" in it.
int fieldCount(const QString &payload);

// Double-clicks an item of a list as a user does: a click, then the double click,
// on the item's middle (scrolled into view first). A missing item fails the test.
void doubleClickItem(QListWidget *list, QListWidgetItem *item);
void doubleClickRow(QListWidget *list, int row);
} // namespace korvall::test
