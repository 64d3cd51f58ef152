#include "loftmynd.h"

#include "aerialphoto.h"
#include "faerslur.h"
#include "msgbox.h"

#include <QDesktopServices>

namespace korvall::main {

void mnuLoftmynd_Click(const QString &landnr)
{
    if (landnr.trimmed().isEmpty())
        return;
    const QString heitisnumer = saekjaHeitisnumer(landnr);
    if (heitisnumer == QLatin1String("0")) {
        SynaSkilabod(QStringLiteral("Heitisnúmer finnst ekki"), 0);
        return;
    }
    // The page opens in the desktop's browser: only an address built and checked
    // here, never a command line.
    const QUrl address = loftmyndaSlod(gLoftmyndaSlod, heitisnumer);
    if (!address.isValid()) {
        SynaSkilabod(QStringLiteral("Slóð loftmynda er ekki vefslóð: \"%1\"").arg(gLoftmyndaSlod), 0);
        return;
    }
    if (!QDesktopServices::openUrl(address))
        SynaSkilabod(QStringLiteral("Ekki tókst að finna vafra"), 0);
}

} // namespace korvall::main
