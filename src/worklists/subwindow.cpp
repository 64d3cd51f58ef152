/*
 * Ties callbacks to the activation of one sub-window, and shows a sub-window so that its callback
 * runs.
 */
#include "subwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace korvall {

void onSubWindowActivation(QMdiSubWindow *sub, QObject *receiver, std::function<void()> activated,
                           std::function<void()> deactivated)
{
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    QObject::connect(area, &QMdiArea::subWindowActivated, receiver,
                     [sub = QPointer<QMdiSubWindow>(sub), activated = std::move(activated), deactivated = std::move(deactivated)](
                         QMdiSubWindow *active) {
                         // The guarded pointer turns null once sub is deleted; a later report then
                         // counts as a deactivation.
                         if (sub && active == sub) {
                             if (activated)
                                 activated();
                         } else if (deactivated) {
                             deactivated();
                         }
                     });
}

void showSubWindow(QMdiSubWindow *sub)
{
    if (!sub)
        return;
    QMdiArea *area = sub->mdiArea();
    // Making the active window active again would be no change to report, so the active one is
    // cleared first.
    if (area && area->activeSubWindow() == sub && !sub->isVisible())
        area->setActiveSubWindow(nullptr);
    sub->show();
    sub->raise();
    if (area)
        area->setActiveSubWindow(sub);
}

} // namespace korvall
