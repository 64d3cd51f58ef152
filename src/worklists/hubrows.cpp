#include "hubrows.h"

#include "listdate.h"
#include "textutils.h"

#include <cmath>

namespace korvall::worklists {

namespace {

// A number field as the grid stores it: the first "." is the decimal sign (a ","
// is taken as one too); "" when the field holds no number, so that nothing
// unreadable shows as a value.
QString tala(const QString &svid)
{
    QString t = BreytaPunktiIKommu(svid.trimmed());
    if (t.isEmpty() || t.count(QLatin1Char(',')) > 1)
        return QString();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return QString();
    return QString::number(v, 'g', 15);
}

// A date field as "mmddyyyy"; a field that is no date stays as it came.
QString dagsetning(const QString &svid)
{
    const QString d = korvall::listDate(svid); // "yyyy/mm/dd"
    if (d.size() != 10)
        return svid;
    return d.mid(5, 2) + d.mid(8, 2) + d.left(4);
}

} // namespace

korvall::Payload matshlutaGogn(int hamur, const QString &landnr)
{
    return korvall::Payload().key(hamur).key(landnr);
}

MatshlutaRod lesaMatshlutaLinu(const QString &lina)
{
    const auto svid = [&lina](int n) { return FaSvid(lina, n); };
    MatshlutaRod rod;
    const QString mhlnr = svid(1);
    const QString heiti = svid(7) == svid(8) ? svid(5) : svid(9) + QLatin1Char(' ') + svid(10);
    rod.gildi = QStringList{mhlnr,         heiti,         svid(2),       svid(3),
                            svid(4),       dagsetning(svid(6)), svid(16), svid(7),
                            tala(svid(11)), tala(svid(12)), tala(svid(13)), svid(14)};
    rod.adferdVantar = svid(14) == QLatin1String("0");
    rod.skiptitala = svid(15) == QLatin1String("S");
    if (mhlnr == QLatin1String("00"))
        rod.fjoleign = svid(17) != QLatin1String("0");
    return rod;
}

bool jordAnFastanumers(const QString &mhlnr, const QString &landnrDalkur)
{
    const QString fastanr = landnrDalkur.trimmed();
    return mhlnr == QLatin1String("00") && (fastanr.isEmpty() || fastanr == QLatin1String("0"));
}

} // namespace korvall::worklists
