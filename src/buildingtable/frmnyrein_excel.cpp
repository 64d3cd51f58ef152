// Writing the table into a new registration workbook: "Skrifa skráningu".
#include "frmnyrein.h"
#include "notyetavailable.h"

void frmNyRein::cmdSkrifaExcel_Click()
{
    korvall::windowNotYetAvailable(QStringLiteral("Skrifa skráningu"), QStringLiteral("Byggingahluti"));
}
