#include "stigskyrslur.h"

#include "textutils.h"

namespace korvall::reports {

namespace {

korvall::ReportRow svid(const QString &lina, std::initializer_list<int> numer)
{
    korvall::ReportRow rod;
    for (int n : numer)
        rod << FaSvid(lina, n);
    return rod;
}

QString fyrstiStafur(const QString &texti)
{
    return texti.isEmpty() ? QStringLiteral(" ") : texti.left(1);
}

} // namespace

QString stigbreytingaBeidni(int notandi, const QString &fra, const QString &til, bool saga)
{
    QString beidni = QString::number(notandi) + u';' + fra + u';' + til + u';';
    if (saga)
        beidni += QStringLiteral("2;");
    return beidni;
}

QString stigbreytingaSnid(bool saga)
{
    return saga ? QStringLiteral("1120|3130|1500|1000|5000;") : QStringLiteral("1120|3130|1500|6000;");
}

korvall::ReportRow stigbreytingaHaus(bool saga)
{
    return saga ? korvall::ReportRow{QStringLiteral("Landeign"), QStringLiteral("Heiti"), QStringLiteral("Dags"),
                                     QStringLiteral("Merking"), QStringLiteral("Byggingarstig")}
                : korvall::ReportRow{QStringLiteral("Landeign"), QStringLiteral("Heiti"), QStringLiteral("Dags"),
                                     QStringLiteral("Lýsing")};
}

korvall::ReportRow stigbreytingaRod(const QString &lina, bool saga)
{
    return saga ? svid(lina, {1, 2, 3, 5, 4}) : svid(lina, {1, 2, 3, 4});
}

QString byggingarstigaBeidni(const StoduVal &val)
{
    return QStringList{QString::number(val.notandi),
                       val.ibudir ? QStringLiteral("1") : QStringLiteral("0"),
                       val.svaedi,
                       val.arFra,
                       val.arTil,
                       fyrstiStafur(val.bstig),
                       fyrstiStafur(val.mstig)}
        .join(u';');
}

korvall::ReportRow stoduHaus()
{
    return {QStringLiteral("Landeign"), QStringLiteral("Heiti"), QStringLiteral("Mhl"),
            QStringLiteral("Texti/heiti"), QStringLiteral("Bstig"), QStringLiteral("Mstig")};
}

korvall::ReportRow stoduRod(const QString &lina)
{
    return svid(lina, {1, 2, 3, 4, 5, 6});
}

QStringList stoduBokarHaus()
{
    return stoduHaus();
}

QStringList stoduBokarRod(const QString &lina)
{
    return svid(lina, {1, 2, 3, 4, 5, 6, 7});
}

} // namespace korvall::reports
