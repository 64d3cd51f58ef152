#include "parcelcase.h"

#include "faerslur.h"
#include "frame.h"
#include "oracle.h"
#include "payload.h"
#include "requeststatus.h"
#include "textutils.h"

namespace korvall {

std::optional<int> malStoduskrar(const QString &landnr)
{
    if (SendaBeidni(korvall::land::SAEKJA_STODU_LANDEIGNAR, Payload().key(landnr), gListaflagg) != 0)
        return std::nullopt;
    QString line;
    if (LesaLinu(line, 350) != 0)
        return std::nullopt;
    return int(fieldValue(FaSvid(line, 7)));
}

std::optional<int> malLandeignar(const QString &landnr, const HubMal &hub)
{
    if (hub.landnr == landnr && hub.vinnuhamur && hub.malsnr != 0)
        return hub.malsnr;
    return malStoduskrar(landnr);
}

QString malsnumerOlesid(const QString &birtLandnr)
{
    return QStringLiteral("Ekki tókst að lesa málsnúmer landeignar ") + birtLandnr
        + QStringLiteral(": ekkert var skráð á hana.");
}

} // namespace korvall
