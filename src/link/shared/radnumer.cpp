/*
 * Requests a new serial number and takes it from the first field of the reply line.
 */
#include "radnumer.h"

#include "frame.h"
#include "msgbox.h"
#include "textutils.h"

namespace korvall::land {

bool FaRadnumer(QString &radnr)
{
    // Set first, so no earlier value of the caller's survives a failure.
    radnr = QStringLiteral("0");
    const int32_t r = SendaBeidni(NYTT_RADNUMER, Payload(), 0);
    if (r != 0) {
        SynaSkilabod(QStringLiteral("Villa ") + QString::number(r) + QStringLiteral(" ekki tókst að fá raðnúmer"), 0);
        return false;
    }
    QString line;
    if (LesaLinu(line, 30) == 0)
        radnr = FaSvid(line, 1);
    return true;
}

} // namespace korvall::land
