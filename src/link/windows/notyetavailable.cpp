/*
 * Builds the notice naming a window that cannot be opened yet and shows it with style 64.
 */
#include "notyetavailable.h"

#include "msgbox.h"

namespace korvall {

QString notYetAvailableText(const QString &window)
{
    return QStringLiteral("Glugginn %1 er ekki enn tiltækur.").arg(window);
}

void windowNotYetAvailable(const QString &window, const QString &caption)
{
    SynaSkilabod(notYetAvailableText(window), 64, caption);
}

} // namespace korvall
