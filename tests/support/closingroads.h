#pragma once
// The roads by which a user closes a window, for tests that check every road runs the
// same closing step as the window's own cancel button. Header only.
#include "closing.h"
#include "faerslur.h"
#include "mainhooks.h"
#include "windowhelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <ostream>

namespace korvall::test {

enum class Road { Button, Esc, CloseBox, WindowClose, SystemCloseEvent, CtrlF4, FrameMenu, Quit, ListActivated };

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
    {Road::ListActivated, "a list or search window brought to the front"},
};

// Whether the road leads out of the window at all: the frame's roads need a frame in
// the workspace, the quit a window that does not hold the program (a modal one does),
// and a list brought to the front closes only the working data's windows ("vg") while
// the working database is selected.
inline bool roadApplies(Road road, const QWidget *window)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    switch (road) {
    case Road::CloseBox:
    case Road::CtrlF4:
    case Road::FrameMenu:
        return frame != nullptr;
    case Road::Quit:
        return !window->isModal();
    case Road::ListActivated:
        // No list comes to the front while a modal window holds the program.
        return gGagnagrunnur == 1 && !window->isModal()
               && (korvall::windowTag(window) == QLatin1String("vg")
                   || (frame && korvall::windowTag(frame) == QLatin1String("vg")));
    default:
        return true;
    }
}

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

// Takes the road out of window: its cancel button is `button` (null: the window's own,
// korvall::cancelButtonOf), keys go to `keys`, the quit closes `mainWindow`. True when
// the program ended on the way.
inline bool takeRoad(Road road, QWidget *window, QAbstractButton *button, QWidget *keys, QWidget *mainWindow)
{
    if (!button)
        button = korvall::cancelButtonOf(window);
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
        // The window system closes a window of its own through its QWindow, which
        // closes the widget as the close box does (the event sent to the widget itself
        // only asks it, and nothing hides it). A frame in the workspace has no window of
        // its own: the event goes to the frame.
        QCloseEvent event;
        if (frame)
            QApplication::sendEvent(frame, &event);
        else if (window->windowHandle())
            QApplication::sendEvent(window->windowHandle(), &event);
        else
            QApplication::sendEvent(window, &event);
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
    case Road::ListActivated: {
        // The list's activation, as its window's Activate handler hands it on.
        QWidget list;
        korvall::setWindowTag(&list, QStringLiteral("g"));
        LokaVgGluggum(&list);
        break;
    }
    }
    return false;
}

// The reference and the comparison: the cancel button's outcome must be `expected`;
// every other road gives what it gave, the quit adding its 999 and the end of the run
// when the window went.
inline void compareRoad(Road road, const Outcome &got, Outcome &reference, const Outcome &expected)
{
    if (road == Road::Button) {
        reference = got;
        EXPECT_EQ(got, expected);
        return;
    }
    Outcome want = reference;
    if (road == Road::Quit && !reference.open) {
        want.sent << QStringLiteral("999\t0\t");
        want.ended = true;
    }
    EXPECT_EQ(got, want);
}

} // namespace korvall::test
