// Reading the registration workbook: "&Opna Excel" and "E&xcel gögn".
#include "frmnyrein.h"
#include "notyetavailable.h"

void frmNyRein::Command1_Click(int index)
{
    korvall::windowNotYetAvailable(index == 0 ? QStringLiteral("Opna Excel") : QStringLiteral("Excel gögn"),
                                   QStringLiteral("Byggingahluti"));
}
