#include "landlistpayload.h"

#include "landbeidnir.h"
#include "siursettings.h"

QString LandListPayload::workList(const QString &texti, int user)
{
    return texti + QLatin1Char(';') + QString::number(user) + QLatin1Char(';');
}

QString LandListPayload::deliveredData(const QString &texti, int user, const QString &fromMuni,
                                       const QString &toMuni, const QString &categoryMarks, int16_t timabil)
{
    return workList(texti, user) + SiurSettings::boundOf(fromMuni) + QLatin1Char(';')
        + SiurSettings::boundOf(toMuni) + QLatin1Char(';') + categoryMarks + QLatin1Char(';')
        + QString::number(timabil) + QLatin1Char(';');
}

QString LandListPayload::search(const QString &texti, int16_t beidni, const QString &lastKey)
{
    if (beidni == LEITA_STADGREINI) {
        if (texti.startsWith(QLatin1String("&&&")))
            return texti + QLatin1Char(';') + lastKey + QLatin1Char(';');
        return texti + QLatin1Char(';') + texti + QLatin1Char(';');
    }
    return texti.trimmed() + QStringLiteral("; ;");
}

QString LandListPayload::parcel(const QString &landnr)
{
    return landnr + QLatin1Char(';');
}

QString LandListPayload::attachments(const QString &landnr)
{
    return QStringLiteral("0;") + landnr + QStringLiteral(";%;2;");
}
