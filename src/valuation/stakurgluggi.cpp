#include "stakurgluggi.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace korvall::valuation {

void synaGlugga(QWidget *gluggi)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(gluggi->parentWidget())) {
        korvall::showSubWindow(sub);
    } else {
        gluggi->show();
        gluggi->raise();
        gluggi->activateWindow();
    }
}

bool erEiginVirkjun(const QWidget *gluggi, const QEvent *event)
{
    return event->type() == QEvent::ActivationChange && !qobject_cast<QMdiSubWindow *>(gluggi->parentWidget())
        && gluggi->isActiveWindow();
}

} // namespace korvall::valuation
