#pragma once
// Acts on a window of type W once it shows modally, as the user at the screen
// would. The act must close it; one left open fails the test and is closed.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace korvall::test {

template <typename W>
class WhenShown
{
public:
    explicit WhenShown(std::function<void(W &)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
            if (!window)
                return;
            // The user acts on the window once it is the active one, as its
            // activation handling has run by then.
            if (!window->isActiveWindow()) {
                window->activateWindow();
                return;
            }
            m_timer.stop();
            m_shown = true;
            m_act(*window);
            if (window->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                window->reject();
            }
        });
        m_timer.start();
    }
    bool shown() const { return m_shown; }

private:
    std::function<void(W &)> m_act;
    QTimer m_timer;
    bool m_shown = false;
};

} // namespace korvall::test
