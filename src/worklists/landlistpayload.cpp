#include "landlistpayload.h"

#include "landbeidnir.h"
#include "siursettings.h"

namespace {
// The search window's captions of the fields a search takes its key from.
const QString kStadgreinir = QStringLiteral("Greinitölur");
} // namespace

korvall::Payload LandListPayload::workList(const QString &texti, int user)
{
    return korvall::Payload().key(texti).key(user);
}

korvall::Payload LandListPayload::deliveredData(const QString &texti, int user, const QString &fromMuni,
                                                const QString &toMuni, const QString &categoryMarks,
                                                int16_t timabil)
{
    // The bounds and marks come from the user's stored filter settings.
    return workList(texti, user)
        .key(SiurSettings::boundOf(fromMuni), QStringLiteral("Frá sveitarfélagi"))
        .key(SiurSettings::boundOf(toMuni), QStringLiteral("Til sveitarfélags"))
        .key(categoryMarks, QStringLiteral("Flokkar"))
        .key(int(timabil));
}

korvall::Payload LandListPayload::search(const QString &texti, int16_t beidni, const QString &lastKey)
{
    if (beidni == LEITA_STADGREINI) {
        if (texti.startsWith(QLatin1String("&&&")))
            return korvall::Payload().key(texti, kStadgreinir).key(lastKey, kStadgreinir);
        return korvall::Payload().key(texti, kStadgreinir).key(texti, kStadgreinir);
    }
    return korvall::Payload().key(texti.trimmed(), QStringLiteral("Númer")).key(QStringLiteral(" "));
}

korvall::Payload LandListPayload::parcel(const QString &landnr)
{
    return korvall::Payload().key(landnr);
}

korvall::Payload LandListPayload::attachments(const QString &landnr)
{
    return korvall::Payload().key(QStringLiteral("0")).key(landnr).key(QStringLiteral("%")).key(QStringLiteral("2"));
}
