// The computation of the building table: "&Reikna".
#include "frmnyrein.h"
#include "notyetavailable.h"

void frmNyRein::Command3_Click()
{
    korvall::windowNotYetAvailable(QStringLiteral("Reikna"), QStringLiteral("Byggingahluti"));
}
