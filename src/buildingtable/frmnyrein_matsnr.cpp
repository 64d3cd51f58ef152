// New valuation-unit numbers for the ownership parts: "&Nýtt matsnr.".
#include "frmnyrein.h"
#include "notyetavailable.h"

void frmNyRein::butMatsnr_Click()
{
    korvall::windowNotYetAvailable(QStringLiteral("Nýtt matsnr."), QStringLiteral("Byggingahluti"));
}
