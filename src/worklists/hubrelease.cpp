#include "hubrelease.h"

#include "faerslur.h"
#include "frame.h"
#include "login.h"
#include "lodastada.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "textutils.h"

namespace korvall::worklists {

namespace {

const QChar kSemi = QLatin1Char(';');

QString fields(const QStringList &values)
{
    QString out;
    for (const QString &v : values)
        out += v + kSemi;
    return out;
}

QString malsnrTexti(int malsnr)
{
    return QString::number(malsnr);
}

} // namespace

QString lausnarlykill(const QString &landnr, int notandanr)
{
    return fields({landnr, QString::number(notandanr), QStringLiteral("1")});
}

QString atburdarGogn(const Atburdur &a)
{
    // A semicolon in the text would shift every later field.
    QString texti = a.texti;
    FjarlaegjaSemikommur(texti);
    const QString user = QString::number(a.notandanr);
    return fields({a.landnr, user, QString(), user, a.adgerd, a.flokkur, texti, QStringLiteral("RAU"), a.malsnr});
}

Atburdur haettVidAtburdur(const QString &landnr, int malsnr)
{
    return {landnr, gNotandanr, QStringLiteral("-638"), QStringLiteral("XXX"),
            QStringLiteral("Hætt við aðgerð í máli (") + malsnrTexti(malsnr) + QLatin1Char(')'), QString()};
}

Atburdur sameiningarAtburdur(const QString &landnr, const QString &lodir, int malsnr)
{
    return {landnr, gNotandanr, QStringLiteral("638"), QStringLiteral("BSL"), QStringLiteral("Sameining lóða ") + lodir,
            malsnrTexti(malsnr)};
}

Atburdur uppskiptingarAtburdur(const QString &upprunaLandnr, const QString &texti, int malsnr)
{
    return {upprunaLandnr, gNotandanr, QStringLiteral("638"), QStringLiteral("BSL"), texti, malsnrTexti(malsnr)};
}

Atburdur afhendingarAtburdur(const QString &landnr, int32_t kodi, const QString &flokkur, const QString &athugasemd,
                             int malsnr)
{
    return {landnr, gNotandanr, QString::number(kodi), flokkur, athugasemd.trimmed(), malsnrTexti(malsnr)};
}

QString lokaStoduGogn(const QString &landnr, int notandanr, const QString &flokkur, const QString &stafur, bool rau)
{
    QStringList values{landnr, QString::number(notandanr), flokkur, stafur};
    if (rau)
        values << QStringLiteral("RAU");
    return fields(values);
}

std::optional<QString> SleppaLandeign(const QString &lykill, const QString &landnr)
{
    const int32_t result = SendaBeidni(SLEPPA_LANDEIGN, lykill, 0);
    if (result == 0)
        return std::nullopt;
    const QByteArray sql = gSvarstada.Villukodi();
    if (leadingNumber(sql) != 0)
        return QStringLiteral("SQL-villa:= ") + QString::fromLatin1(sql).trimmed();
    if (result == 81)
        return QStringLiteral("Búið að úthluta matsnúmerum, ekki hægt að eyða úr vinnugrunni");
    if (result == 88) {
        const int holder = AthugaStoduLodar(landnr, 0, true).value_or(0);
        const QString number = QString::number(holder);
        return QStringLiteral("Tókst ekki að eyða vinnugögnum.") + QLatin1Char('\n') + FaNotanda(number)
            + QLatin1Char('(') + number + QStringLiteral(") tók lóðina ") + landnr + QStringLiteral(" í vinnugrunn.");
    }
    return QStringLiteral("Tókst ekki að eyða vinnugögnum, ") + QString::number(result);
}

bool MaTakaUrHopi(const QString &landnr, QString &upprunaLandnr)
{
    const int32_t result = SendaBeidni(MA_TAKA_UR_HOPI, fields({landnr, QString::number(gNotandanr)}), 0);
    if (result == 0) {
        QString line;
        LesaLinu(line, 350);
        upprunaLandnr = FaSvid(line, 1);
        return true;
    }
    if (result == 98)
        SynaSkilabod(QStringLiteral("Ekki má eyða sameinaðrilandeign úr hóp"));
    else if (result == 99)
        SynaSkilabod(QStringLiteral("Ekki má eyða út upprunalandeign úr hóp"));
    else
        SynaSkilabod(QStringLiteral("Villa ") + QString::number(result) + QStringLiteral(" kom upp hætt við aðgerð"));
    return false;
}

} // namespace korvall::worklists
