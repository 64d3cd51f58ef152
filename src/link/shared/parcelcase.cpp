#include "parcelcase.h"

#include "faerslur.h"
#include "frame.h"
#include "oracle.h"
#include "payload.h"
#include "requeststatus.h"
#include "statusline.h"
#include "textutils.h"

namespace korvall {

std::optional<int> malStoduskrar(const QString &landnr)
{
    // Told once by the window that needs the case, naming its parcel.
    const ReadToldByCaller sagtAfGlugga;
    if (SendaBeidni(korvall::land::SAEKJA_STODU_LANDEIGNAR, Payload().key(landnr), gListaflagg) != 0)
        return std::nullopt;
    QString line;
    if (LesaLinu(line, 350) != 0)
        return std::nullopt;
    // A record that names case 0, or none, names no case.
    const int malsnr = int(fieldValue(FaSvid(line, 7)));
    if (malsnr <= 0)
        return std::nullopt;
    return malsnr;
}

std::optional<int> malLandeignar(const QString &landnr, const HubMal &hub)
{
    if (hub.landnr == landnr && hub.vinnuhamur && hub.malsnr != 0)
        return hub.malsnr;
    return malStoduskrar(landnr);
}

QString malsnumerOlesid(const QString &birtLandnr)
{
    return QStringLiteral("Ekki fannst málsnúmer landeignar ") + birtLandnr
        + QStringLiteral(". Ekkert var sent sem skráist á málið.");
}

} // namespace korvall
