#include "menufile.h"

#include "cmdialog1.h"
#include "faerslur.h"
#include "frame.h"
#include "maindoors.h"
#include "notyetavailable.h"
#include "prentarar.h"
#include "textutils.h"

namespace korvall::main {

QString reportDescription(const QString &queryNumber)
{
    if (SendaBeidni(KEYRA_SKYRSLU, Payload().key(queryNumber.trimmed()), 0) != 0)
        return {};
    QString description, line;
    while (LesaLinu(line, 400) == 0) {
        if (FaSvid(line, 1) == QLatin1String("&&&&"))
            break;
        description = FaSvid(line, 3);
    }
    return description;
}

void StillaPrentara()
{
    korvall::openDoor(doors().frmPrt, QStringLiteral("Stilla á prentara"), {});
    const QString wanted = gPrentari.trimmed();
    if (!wanted.isEmpty() && !wanted.startsWith(QLatin1String("un"))) {
        PrinterSystem &printers = printerSystem();
        if (printers.deviceNames().contains(gPrentari))
            printers.setCurrentPrinter(gPrentari);
    }
    // The platform keeps no "follow the default printer" switch of its own: the chosen
    // printer simply stays the program's until another is chosen.
    CommonDialog &dialog = commonDialog();
    dialog.CancelError = false;
    dialog.ShowPrinter();
}

} // namespace korvall::main
