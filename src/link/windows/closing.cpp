#include "closing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QList>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace korvall {

namespace {

int s_programCloses = 0;

// Sits on the window and runs its step on every close that reaches it: a frame that
// closes closes its window first, and stays open when the window does.
class ClosingGuard : public QObject
{
public:
    ClosingGuard(QWidget *window, std::function<bool()> step)
        : QObject(window), m_window(window), m_step(std::move(step))
    {
        window->installEventFilter(this);
    }

    void setStep(std::function<bool()> step) { m_step = std::move(step); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::Close || s_programCloses > 0 || !m_step)
            return false;
        // A close that comes while the step's own question is up waits for its answer.
        if (m_running) {
            event->ignore();
            return true;
        }
        const QPointer<QWidget> window = m_window;
        const QPointer<ClosingGuard> self(this);
        m_running = true;
        const bool closes = m_step();
        if (!self || !window)
            return true;
        m_running = false;
        // The step may have closed the window on its own road (a save that closes it).
        if (!closes || !window->isVisible()) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    std::function<bool()> m_step;
    bool m_running = false;
};

QList<QPointer<QWidget>> &guardedWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

bool closeFrameOrWindow(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return sub->close();
    return window->close();
}

} // namespace

void setClosingStep(QWidget *window, std::function<bool()> step)
{
    if (!window)
        return;
    for (QObject *child : window->children()) {
        if (auto *guard = dynamic_cast<ClosingGuard *>(child)) {
            guard->setStep(std::move(step));
            return;
        }
    }
    new ClosingGuard(window, std::move(step));
    guardedWindows().removeAll(QPointer<QWidget>());
    guardedWindows() << window;
}

void takeFocusAsClicked(QWidget *button)
{
    if (!button)
        return;
    // The window is the button's frame in the workspace, or its top-level window.
    QWidget *window = button->window();
    for (QWidget *p = button->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<QMdiSubWindow *>(p)) {
            window = p;
            break;
        }
    }
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus == button || !window->isAncestorOf(focus))
        return;
    button->setFocus(Qt::MouseFocusReason);
    // A button that takes no focus (hidden, say): the field loses it all the same.
    if (QWidget *still = QApplication::focusWidget(); still && still != button && window->isAncestorOf(still))
        still->clearFocus();
}

bool closeAsked(QWidget *window)
{
    if (!window)
        return false;
    const QPointer<QWidget> w = window;
    const bool closed = closeFrameOrWindow(window);
    return closed || !w || !w->isVisible();
}

void closeUnasked(QWidget *window)
{
    if (!window)
        return;
    ClosingByProgram byProgram;
    closeFrameOrWindow(window);
}

ClosingByProgram::ClosingByProgram()
{
    ++s_programCloses;
}

ClosingByProgram::~ClosingByProgram()
{
    --s_programCloses;
}

bool closingByProgram()
{
    return s_programCloses > 0;
}

bool closeWindowsWithSteps()
{
    guardedWindows().removeAll(QPointer<QWidget>());
    const QList<QPointer<QWidget>> windows = guardedWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        const QPointer<QWidget> w = *it;
        if (!w || !w->isVisible())
            continue;
        if (!closeAsked(w))
            return false;
    }
    return true;
}

} // namespace korvall
