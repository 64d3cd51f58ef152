#pragma once
// The controls of a window a user can put a value in, found as the user finds them: on
// every page of its tab controls, shown, enabled and not read-only; and the ways a user
// changes each kind (typed, pasted, picked from a list or a calendar, toggled). Held
// apart from the change mark's own notion of a value control, so that a control the
// rule misses is still found here.
#include <QList>
#include <QString>

#include <optional>

class QTabWidget;
class QWidget;

namespace korvall::test {

enum class Change { Typed, Pasted, Picked };
const char *changeName(Change how);

struct UserControl
{
    QWidget *control = nullptr;
    // The tab controls and pages that show it, outermost first.
    QList<QPair<QTabWidget *, int>> pages;
    QList<Change> ways;
    QString name() const;
};

// Every control of window a user can change, the tab controls' pages turned by the
// program to find them (and turned back after); a grid's cells are no such control
// (their rows are stored as they are left).
QList<UserControl> userControls(QWidget *window);

// The control's pages shown as the user clicks their tabs.
void showPagesOf(const UserControl &c);

// What the control holds as the user sees it (a text, a choice, a tick).
QString controlValue(QWidget *w);

// Changes the control as the user does, by the way given: whether its value changed;
// nothing when the control is not shown once its pages are (the program hid it).
std::optional<bool> changeAsUser(const UserControl &c, Change how);

} // namespace korvall::test
