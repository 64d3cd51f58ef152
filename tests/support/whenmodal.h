#pragma once
// A modal window of class W, acted on once it shows, as the user at the screen would;
// a window the act leaves open fails the test and is closed.
#include "databaseowner.h"

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace korvall::test {

template <typename W>
class WhenModal
{
public:
    explicit WhenModal(std::function<void(W &)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            // The user acts on a window once it has come to the front: keys typed
            // before its activation would miss its focus handling. A window that is
            // never activated is acted on after a while all the same.
            if (!w->isActiveWindow() && ++m_waited < kMaxActivationWait)
                return;
            m_timer.stop();
            ++m_shown;
            {
                // What the act does straight to the window is the user's in that window.
                const korvall::WindowStep step(w);
                m_act(*w);
            }
            if (w->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                w->reject();
            }
        });
        m_timer.start();
    }
    int shown() const { return m_shown; }

private:
    static constexpr int kMaxActivationWait = 100; // ticks of 5 ms
    std::function<void(W &)> m_act;
    QTimer m_timer;
    int m_shown = 0;
    int m_waited = 0;
};

} // namespace korvall::test
