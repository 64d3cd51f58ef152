#pragma once
// The roads by which a user closes a window, for tests that check every road runs the
// same closing step as the window's own cancel button. Header only.
#include "mainhooks.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace korvall::test {

enum class Road { Button, Esc, CloseBox, WindowClose, SystemCloseEvent, CtrlF4, FrameMenu, Quit };

inline constexpr struct
{
    Road road;
    const char *name;
} kRoads[] = {
    {Road::Button, "Til baka"},
    {Road::Esc, "Esc"},
    {Road::CloseBox, "the frame's close box"},
    {Road::WindowClose, "the window's own close"},
    {Road::SystemCloseEvent, "a close event from the window system"},
    {Road::CtrlF4, "Ctrl+F4"},
    {Road::FrameMenu, "the frame's menu"},
    {Road::Quit, "the main window's quit"},
};

// What a road did: the boxes shown, the requests sent, the hub reloads and whether the
// window is still there.
struct Outcome
{
    QStringList boxes;
    QStringList sent;
    QStringList hubReloads;
    bool open = false;
    bool ended = false;

    bool operator==(const Outcome &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const Outcome &o)
{
    return os << "boxes " << o.boxes.join(QLatin1String(" | ")).toStdString() << "; sent "
              << o.sent.join(QLatin1String(" | ")).toStdString() << "; hub "
              << o.hubReloads.join(QLatin1String(" | ")).toStdString() << "; open " << o.open << "; ended "
              << o.ended;
}

// Takes the road out of window: its cancel button is `button`, keys go to `keys`, the
// quit closes `mainWindow`. True when the program ended on the way.
inline bool takeRoad(Road road, QWidget *window, QAbstractButton *button, QWidget *keys, QWidget *mainWindow)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    switch (road) {
    case Road::Button:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case Road::Esc:
        QTest::keyClick(keys, Qt::Key_Escape);
        break;
    case Road::CloseBox:
        EXPECT_TRUE(frame);
        if (frame)
            frame->close();
        break;
    case Road::WindowClose:
        window->close();
        break;
    case Road::SystemCloseEvent: {
        QCloseEvent event;
        QApplication::sendEvent(frame ? static_cast<QWidget *>(frame) : window, &event);
        break;
    }
    case Road::CtrlF4:
        QTest::keyClick(keys, Qt::Key_F4, Qt::ControlModifier);
        break;
    case Road::FrameMenu: {
        QAction *closeAction = nullptr;
        if (frame && frame->systemMenu())
            for (QAction *a : frame->systemMenu()->actions())
                if (a->shortcuts().contains(QKeySequence(QKeySequence::Close)))
                    closeAction = a;
        EXPECT_TRUE(closeAction);
        if (closeAction)
            closeAction->trigger();
        break;
    }
    case Road::Quit:
        try {
            mainWindow->close();
        } catch (const korvall::ProgramEnded &) {
            return true;
        }
        break;
    }
    return false;
}

} // namespace korvall::test
