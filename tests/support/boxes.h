#pragma once
// Answers every message box a test makes the program show, so that no test waits on
// a modal window. Put one on the stack at the start of a test (or in a fixture):
//
//     korvall::test::BoxAnswers boxes;          // every box: its default button
//     boxes.answer(7);                          // next box: the button answering 7 (No)
//     boxes.press("cmd3").key(Qt::Key_Escape);  // then cmd3, then an Esc key press
//     boxes.closeBox();                         // then closed by its close box
//     SomethingThatAsks();
//     ASSERT_EQ(boxes.count(), 4);
//     EXPECT_EQ(boxes.last().text, "...");      // .style .title .captions .icon
//
// Queued answers are used in order, one per box; with none left, a box gets the
// Enter key (its default button presses, as the user's Enter would). Each answer
// acts through the box's own buttons and key handling. The plain box of SynaVillu
// (a QMessageBox) is answered and recorded the same way (style -1). An answer that
// does not fit the box (no button gives that result) fails the test and presses the
// default. The guard restores the previous responder when it goes out of scope.
//
// Outside any guard, the test main's fallback (installFallbackBoxAnswers) presses
// the default button of every box and names the box on stderr, so that a
// forgotten box never hangs a test run.
#include "boxrunner.h"
#include "msgbox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <variant>

namespace korvall::test {

// What one box showed and how it was answered.
struct ShownBox
{
    QString text;
    int style = 0;          // as the caller passed it; -1 for the plain box
    QString title;          // the window caption
    QStringList captions;   // captions of the visible buttons, left to right, with "&"
    QStringList buttons;    // their object names (cmd1...)
    int icon = 0;           // icon part, 0 taken as 4 (1 critical, 2 question, 3 warning, 4 information)
    QString defaultButton;  // object name of the default button when shown
    int result = 0;         // gBodSvar after the box (frmBodBox), else the dialog's result
};

class BoxAnswers
{
public:
    BoxAnswers();
    ~BoxAnswers();
    BoxAnswers(const BoxAnswers &) = delete;
    BoxAnswers &operator=(const BoxAnswers &) = delete;

    // Next box: click the visible button whose result code is `result` (1 OK, 2
    // Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No).
    BoxAnswers &answer(int result);
    // Next box: click the button with this object name ("cmd2") or caption ("&Nei").
    BoxAnswers &press(const QString &button);
    // Next box: send this key (Qt::Key_Escape, Qt::Key_Return, ...) to the box come to
    // the front, as the user's key reaches it; a box that stays open after it is closed
    // without a button.
    BoxAnswers &key(Qt::Key key);
    // Next box: close it without pressing anything, as the program's own close does.
    BoxAnswers &dismiss();
    // Next box: close it by its close box, as a window manager does: the close event
    // the window system hands the box's window.
    BoxAnswers &closeBox();

    const QList<ShownBox> &shown() const { return m_shown; }
    int count() const { return int(m_shown.size()); }
    const ShownBox &last() const { return m_shown.last(); }
    QStringList texts() const;
    void clear() { m_shown.clear(); }
    int pending() const { return int(m_queue.size()); }

private:
    struct Press { QString button; };
    struct Result { int code; };
    struct Key { Qt::Key key; };
    struct Dismiss {};
    struct CloseBox {};
    using Action = std::variant<Result, Press, Key, Dismiss, CloseBox>;

    void respond(QDialog &box);

    QList<Action> m_queue;
    QList<ShownBox> m_shown;
    BoxResponder m_previous;
};

// Installs the responder used outside every BoxAnswers guard (called by the test main).
void installFallbackBoxAnswers();

} // namespace korvall::test
