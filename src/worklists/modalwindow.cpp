/*
 * Blocks the caller in a local event loop that the window's Hide event or its destruction ends.
 */
#include "modalwindow.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace korvall {

namespace {
class HideWatcher : public QObject
{
public:
    explicit HideWatcher(QEventLoop &loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &m_loop;
};
} // namespace

void showModal(QWidget *window)
{
    if (!window)
        return;
    QPointer<QWidget> guard = window;
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    // show() can run code that hides or deletes the window; a quit before exec() would be lost and
    // the loop would not end.
    if (guard && window->isVisible())
        loop.exec(QEventLoop::DialogExec);
    // The window may have been deleted during the loop.
    if (guard)
        window->removeEventFilter(&watcher);
}

} // namespace korvall
