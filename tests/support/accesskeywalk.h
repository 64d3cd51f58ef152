#pragma once
// Every control with an access key in a window of the workspace (a button, a tab of a
// tab bar) pressed twice from the same start: once by a click, once by its key (Alt
// and its letter), both as the window system hands them to the main window, each
// after the user has typed into a field or cell and left the edit open. The press by
// key is the click: the server gets the same requests, the same boxes show, the same
// windows open, and no menu of the main window opens.
//
//     const QList<AccessKeyControl> controls = accessKeyControls(openHub());
//     for (const AccessKeyControl &c : controls) {
//         const PressOutcome byClick = pressOnce(road, c, PressBy::Click);
//         EXPECT_EQ(pressOnce(road, c, PressBy::Key), byClick) << c.name;
//     }
//
// A letter two controls of the window share moves the focus between them and presses
// neither (docs/presses.md): such controls are left out.
#include "boxes.h"
#include "fakeserver.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>

class QWidget;

namespace korvall::test {

struct AccessKeyControl
{
    QString name;    // the button's object name, or the tab control's and the tab's index
    QString caption; // with its '&'
    QKeySequence key;
};

// The controls of the window the user can see and press whose caption marks an
// access key no other control of the window marks, in the window's order.
QList<AccessKeyControl> accessKeyControls(QWidget *window);

// What a press did.
struct PressOutcome
{
    QStringList requests; // the server's log, code, flag and text
    QStringList boxes;    // the texts of the boxes shown
    QStringList windows;  // the windows shown by the end: top-level and in the workspace
    QString menu;         // the main window's menu that opened
    bool operator==(const PressOutcome &o) const
    {
        return requests == o.requests && boxes == o.boxes && windows == o.windows && menu == o.menu;
    }
};
void PrintTo(const PressOutcome &o, std::ostream *os);

// The road to the window: start() brings the program to the window fresh and returns
// it; type() types into a field or cell of it and leaves the edit open; end() closes
// everything the road and the press left (each run starts as the first did). boxes()
// answers the boxes of the run.
struct AccessKeyRoad
{
    fake::FakeServer *server = nullptr;
    std::function<BoxAnswers *()> boxes;
    std::function<QWidget *()> start;
    std::function<void(QWidget *)> type;
    std::function<void()> end;
};

enum class PressBy { Click, Key };

// One press of the control after the road and the typing; a modal window the press
// opens is closed as it shows (its name is in the outcome).
PressOutcome pressOnce(const AccessKeyRoad &road, const AccessKeyControl &control, PressBy by);

} // namespace korvall::test
