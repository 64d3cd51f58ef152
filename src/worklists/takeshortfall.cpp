/*
 * Words a shortfall for the user, one line for each kind that has parcels and then the cause,
 * finds the cause of a refused take, and shows the text in a message box.
 */
#include "takeshortfall.h"

#include "lookups.h"
#include "msgbox.h"
#include "useraction.h"

namespace korvall::worklists {

namespace {

constexpr int32_t TAKA_I_VINNUGRUNN = 107;

// One parcel takes the ending one, several the ending many: 200101 and 200102 begin "Landeignir
// 200101, 200102". An empty list would read as plural, so text leaves it out.
QString parcels(const QStringList &landnr, const QString &one, const QString &many)
{
    const bool single = landnr.size() == 1;
    return (single ? QStringLiteral("Landeign ") : QStringLiteral("Landeignir ")) + landnr.join(QStringLiteral(", "))
        + (single ? one : many);
}

} // namespace

QString TakeShortfall::text() const
{
    QStringList lines;
    if (!notTaken.isEmpty())
        lines << parcels(notTaken, QStringLiteral(" var ekki tekin í vinnugrunn"),
                         QStringLiteral(" voru ekki teknar í vinnugrunn"));
    if (!takenWithoutActions.isEmpty())
        lines << parcels(takenWithoutActions,
                         QStringLiteral(" var tekin í vinnugrunn, en aðgerðir hennar voru ekki skráðar"),
                         QStringLiteral(" voru teknar í vinnugrunn, en aðgerðir þeirra voru ekki skráðar"));
    if (!notLinked.isEmpty())
        lines << parcels(notLinked, QStringLiteral(" var ekki tengd málinu"),
                         QStringLiteral(" voru ekki tengdar málinu"));
    if (!cause.trimmed().isEmpty())
        lines << cause.trimmed();
    return lines.join(QLatin1Char('\n'));
}

QString refusedTakeCause(const QString &landnr)
{
    const QString log = SaekjaVillulog(landnr, QStringLiteral("%"), TAKA_I_VINNUGRUNN).trimmed();
    return log.isEmpty() ? korvall::useraction::refusalCause() : log;
}

void tellShortfall(const TakeShortfall &shortfall)
{
    // The cause does not count in isEmpty, so a cause without parcels is not shown.
    if (shortfall.isEmpty())
        return;
    // 16, the critical box, when a parcel was not taken or lacks its actions; 48 when only the tie
    // to the case is missing.
    SynaSkilabod(shortfall.text(), shortfall.notTaken.isEmpty() && shortfall.takenWithoutActions.isEmpty() ? 48 : 16);
}

} // namespace korvall::worklists
