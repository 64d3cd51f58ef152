#include "stofnalodir.h"

#include "hubrelease.h"
#include "gjaldtaka.h"
#include "textutils.h"

namespace korvall::groups {

namespace {

// Each field followed by ";".
QString svid(const QStringList &fields)
{
    QString out;
    for (const QString &f : fields)
        out += f + QLatin1Char(';');
    return out;
}

// A free text as one field.
QString orugg(QString texti)
{
    FjarlaegjaSemikommur(texti);
    return texti;
}

} // namespace

QString lodarnumerGogn(const QString &svfnbyggd, const QString &lodarnumer, const QString &landnr)
{
    return svid({svfnbyggd.left(4), svfnbyggd.trimmed().right(2), orugg(lodarnumer),
                 landnr.isEmpty() ? QStringLiteral("0") : landnr});
}

QString uthlutunarGogn(const LodarRod &rod, int notandanr, const QString &upprunaland, const QString &radnumer,
                       int malsnr)
{
    const QString lodnr = rod.dalkur(Lodir::Lodnr);
    return svid({rod.svfn(), rod.byggd(), lodnr.isEmpty() ? QStringLiteral(" ") : orugg(lodnr),
                 QString::number(notandanr), upprunaland, radnumer, QString::number(malsnr)});
}

QString landeignarGogn(const LodarRod &rod, const land::clsHeiti &heiti, const QString &notkunartexti,
                       const QString &radnumer, int notandanr)
{
    using namespace Lodir;
    return svid({rod.dalkur(Landnr), rod.svfn(), rod.byggd(), orugg(rod.dalkur(Lodnr)), rod.dalkur(Notkun),
                 orugg(notkunartexti), rod.dalkur(Gerd).left(1), QStringLiteral("1"), rod.dalkur(Flatarmal),
                 rod.dalkur(Eining), radnumer, QString::number(notandanr), orugg(heiti.heiti()),
                 orugg(heiti.Husnumer()), orugg(heiti.aukanumer()), orugg(heiti.numok()), orugg(heiti.ThNr()),
                 rod.dalkur(Heinum), QString(), QString(), QString(), QString(), rod.dalkur(Nytingarhlutfall),
                 orugg(heiti.Gata()), orugg(heiti.lysing()), orugg(heiti.heiti()), orugg(heiti.Romv())});
}

QString gjaldtokuGogn(const LodarRod &rod, int notandanr)
{
    return korvall::gjaldtokuFaersla(rod.dalkur(Lodir::Landnr), QStringLiteral("00"),
                                     rod.dalkur(Lodir::Gjaldtaka).startsWith(QLatin1Char('J')), notandanr,
                                     rod.dalkur(Lodir::Skyring));
}

QString stadgreinisGogn(const LodarRod &rod, const land::clsHeiti &heiti)
{
    return svid({orugg(heiti.lysing()), orugg(heiti.aukanumer()), rod.dalkur(Lodir::Heinum),
                 rod.dalkur(Lodir::Landnr), orugg(heiti.Gata()), orugg(heiti.Husnumer()), QString(), QString(),
                 QString(), QString(), QString(), QString()});
}

QString hnitGogn(const land::clsHnit &hnit, const QString &heinum)
{
    return svid({hnit.stadsetnr(), heinum, BreytaKommuIPunkt(hnit.xHnit()), BreytaKommuIPunkt(hnit.yHnit()),
                 QString::number(hnit.TegundHnits()), orugg(hnit.athugasemd()), QString()});
}

QString stofnadarTexti(const QStringList &birtLandnumer)
{
    return QStringLiteral("Eftirfarandi landeignir voru stofnaðar: ") + birtLandnumer.join(QLatin1Char(','));
}

QString atburdarGogn(const QString &upprunaland, const QStringList &birtLandnumer, int malsnr)
{
    return worklists::atburdarGogn(
        worklists::uppskiptingarAtburdur(upprunaland, stofnadarTexti(birtLandnumer), malsnr));
}

QString uthlutunarVilla(int32_t kodi, const LodarRod &rod, const QString &birtUpprunaland)
{
    const QString n = QString::number(kodi);
    const QString stadur = QStringLiteral(" úthluta landeignanúmeri, staðgreinir ") + rod.dalkur(Lodir::Svfnb)
        + QLatin1Char('-') + rod.dalkur(Lodir::Lodnr);
    switch (kodi) {
    case 239:
        return QStringLiteral("Villa: ") + n + stadur + QStringLiteral(" þegar til í vinnugrunni");
    case 268:
        return QStringLiteral("Villa: ") + n + stadur + QStringLiteral(" þegar til í Dirurozi");
    case 99:
        return QStringLiteral("Villa: 99 landeign ") + birtUpprunaland
            + QStringLiteral(" er hluti af samrunavinnslu, ekki hægt að stofna nýja landeign samhliða samruna.");
    default:
        return QStringLiteral("Villa: ") + n + QStringLiteral(" úthluta landeignanúmeri");
    }
}

QString lodarnumersVilla(int32_t kodi, const QString &svfnbyggd, const QString &lodarnumer)
{
    const QString n = QString::number(kodi);
    const QString stadur = QStringLiteral(" staðgreinir ") + svfnbyggd + QLatin1Char('-') + lodarnumer;
    switch (kodi) {
    case 239:
        return QStringLiteral("Villa: ") + n + stadur + QStringLiteral(" þegar til í vinnugrunni");
    case 268:
        return QStringLiteral("Villa: ") + n + stadur + QStringLiteral(" þegar til í Dirurozi");
    default:
        return QStringLiteral("Villa: ") + n + QStringLiteral(" úthluta landeignanúmeri");
    }
}

QString heitiRadar(const land::clsHeiti &heiti)
{
    const QString numer = heiti.numok() == QLatin1String("R") ? QString() : heiti.Husnumer();
    return heiti.heiti() + QLatin1Char(' ') + numer + heiti.aukanumer() + QLatin1Char(' ') + heiti.lysing();
}

QString naestaHusnumer(const QString &husnumer)
{
    bool ok = false;
    const qlonglong n = husnumer.trimmed().toLongLong(&ok);
    return ok ? QString::number(n + 2) : QString();
}

std::optional<double> tala(const QString &texti)
{
    QString t = texti.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString talaSemTexti(double gildi)
{
    QString t = QString::number(gildi, 'f', 6);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

double samtalsFermetrar(const QList<LodarRod> &radir)
{
    double samtals = 0;
    for (const LodarRod &rod : radir) {
        const std::optional<double> v = tala(rod.flatarmalGildi);
        if (!v)
            continue;
        samtals += rod.dalkur(Lodir::Eining) == QLatin1String("ha") ? *v * 10000 : *v;
    }
    return samtals;
}

double iEiningu(double fermetrar, const QString &eining)
{
    return eining == QLatin1String("ha") ? fermetrar / 10000 : fermetrar;
}

} // namespace korvall::groups
