/*
 * Puts widgets into frames of the workspace and shows, activates, closes or deletes them there. A
 * widget's frame is found through its parent, so the helpers that take a widget also work when it
 * stands as a window of its own, which happens when there is no workspace. Frames start hidden and
 * come up through the show functions.
 */
#include "subwindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "activation.h"
#include "windowhelpers.h"

namespace korvall {

void onSubWindowActivation(QMdiSubWindow *sub, QObject *receiver, std::function<void()> activated,
                           std::function<void()> deactivated)
{
    onFrontSubWindow(sub, receiver, std::move(activated), std::move(deactivated));
}

QMdiSubWindow *addFixedSubWindow(QWidget *w, const QString &frameName, std::function<void()> activated,
                                 Qt::WindowFlags extra)
{
    QMdiArea *area = mdiArea();
    // Without a workspace the caller gets null and the widget, now its own window, deletes itself
    // when closed.
    if (!area) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        return nullptr;
    }
    QMdiSubWindow *sub = area->addSubWindow(w, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                   | Qt::MSWindowsFixedSizeDialogHint | extra);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(frameName);
    sub->setWindowTitle(w->windowTitle());
    sub->hide();
    // The widget is the receiver passed along with the handler.
    if (activated)
        onSubWindowActivation(sub, w, std::move(activated));
    return sub;
}

void deleteWithFrame(QWidget *w)
{
    // The frame owns the widget, so deleting the frame deletes both; deleting the widget alone
    // would leave an empty frame.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        delete sub;
    else
        delete w;
}

// Unlike deletion, closing goes through the close event, so the window can refuse it.
void closeWithFrame(QWidget *w)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->close();
    else
        w->close();
}

void activateIfShown(QMdiSubWindow *sub)
{
    if (sub && sub->isVisible())
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
}

void showSubWindow(QMdiSubWindow *sub)
{
    if (!sub)
        return;
    QMdiArea *area = sub->mdiArea();
    if (!sub->isVisible())
        leaveFront(sub);
    // A hidden frame can still be the active one; activating it again would then change nothing,
    // so the active window is cleared first.
    if (area && area->activeSubWindow() == sub && !sub->isVisible())
        area->setActiveSubWindow(nullptr);
    // Showing comes before activating, because the workspace does not activate a hidden frame.
    sub->show();
    sub->raise();
    if (!area)
        return;
    area->setActiveSubWindow(sub);
    // The window the program opens is in front: the workspace's own window comes over
    // a top-level one of the program that covers it (a report), though not over a box
    // that waits for an answer.
    QWidget *top = area->window();
    if (top && top->isVisible() && QApplication::activeWindow() != top && !QApplication::activeModalWidget()) {
        top->raise();
        top->activateWindow();
    }
}

void showWindow(QWidget *w)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        showSubWindow(sub);
    } else {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

} // namespace korvall
