/*
 * Picks out a window's own activation outside an MDI frame; ActivationChange also comes on
 * deactivation, hence the isActiveWindow test.
 */
#include "stakurgluggi.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace korvall::valuation {

bool erEiginVirkjun(const QWidget *gluggi, const QEvent *event)
{
    return event->type() == QEvent::ActivationChange && !qobject_cast<QMdiSubWindow *>(gluggi->parentWidget())
        && gluggi->isActiveWindow();
}

} // namespace korvall::valuation
