#pragma once
// A user presses only what is on the screen and takes input: while a ShownPressesOnly
// lives, every mouse press and key press sent as the user's (QTest's, spontaneous) to
// a control that is hidden or disabled fails the test, naming the control, and goes
// no further; so does one on a menu's item or a tab bar's tab that is hidden or
// disabled. A press the program sends itself is not judged. clickShown() is the same rule for a button a walk clicks
// in code (an answer given inside a dialog's own loop).
#include <QObject>
#include <QString>

class QAbstractButton;
class QEvent;
class QWidget;

namespace korvall::test {

class ShownPressesOnly : public QObject
{
public:
    ShownPressesOnly();
    ~ShownPressesOnly() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Why a user could not press w now (hidden, disabled), "" when they could.
QString whyNotPressable(const QWidget *w);

// The control's name for a failure: its objectName, else its class and text.
QString controlName(const QWidget *w);

// Clicks the button as click() does, after the same check as a press.
void clickShown(QAbstractButton *button);

// Clicks, outermost first, the tab of every tab widget whose page holds w and is not
// the one shown, as a user goes to a control on a page of the window.
void showTabsHolding(QWidget *w);

} // namespace korvall::test
