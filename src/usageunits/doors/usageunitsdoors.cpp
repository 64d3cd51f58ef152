/*
 * Installs the door that titles the single usage-unit window and then has it filled.
 */
#include "usageunitsdoors.h"

#include "frmbrein.h"

#include "maskededit.h"

#include <QLabel>

namespace korvall::usageunits {

void registerDoors()
{
    doors().OpnaNotaeiningar = [](const QString &landnr, const QString &mhl, const QString &stadgr,
                                  const QString &heiti) {
        frmBRein *w = frmBRein::instance();
        // The title and header are set first because the call below copies the window title to the
        // subwindow frame.
        w->setWindowTitle(QStringLiteral("Notaeiningar ") + mhl + QLatin1Char(',') + heiti);
        w->txtPStadgr()->setFieldText(stadgr);
        w->txtHeiti()->setText(heiti);
        ::OpnaNotaeiningar(landnr, mhl);
    };
}

} // namespace korvall::usageunits
