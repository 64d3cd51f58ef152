/*
 * Turns the fields of a point dialog into a map address, a comparison with the stored coordinates
 * and an updated point record. Coordinates stay text throughout: the address takes them with a
 * decimal point, while the comparison adds the decimal comma that the stored form carries.
 */
#include "nyhnit.h"

#include "textutils.h"

#include <QUrlQuery>
#include <cmath>
#include <limits>

namespace korvall::land {

namespace {

// A coordinate as a number with a decimal point; empty when it is none.
QString hnitTala(const QString &text)
{
    // "356000,5" becomes "356000.5" and passes; "1,2,3" becomes "1.2,3", which is no number, and
    // gives an empty string.
    const QString t = BreytaKommuIPunkt(text.trimmed());
    bool ok = false;
    t.toDouble(&ok);
    return ok ? t : QString();
}

QString medKommu(const QString &hnit)
{
    return hnit.contains(QLatin1Char(',')) ? hnit : hnit + QStringLiteral(",0");
}

} // namespace

const QStringList &hnitTegundir()
{
    static const QStringList items{QStringLiteral("Óskilgreint"),
                                   QStringLiteral("Miðpunktur mannvirkis"),
                                   QStringLiteral("Inngangur mannvirkis"),
                                   QStringLiteral("Aðkoma landeignar"),
                                   QStringLiteral("Innan afmörkunar landeignar"),
                                   QStringLiteral("Innan áætlaðs byggingarreits")};
    return items;
}

int hnitTegundarSaeti(int tegund)
{
    return tegund >= 0 && tegund < hnitTegundir().size() ? tegund : 0;
}

QUrl hnitKortaslod(const QString &base, const HnitKort &kort)
{
    QUrl slod(base.trimmed(), QUrl::TolerantMode);
    // Starting from the base's own query keeps its items ahead of the ones added here.
    QUrlQuery query(slod);
    const auto add = [&query](const QString &key, const QString &value) {
        // Encoding before the item is added keeps a value whole: "a&b" goes in as "a%26b" and
        // cannot split into a second key.
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("sfNum"), kort.sveit.left(4));
    add(QStringLiteral("bNum"), kort.sveit.right(2));
    const QString x = hnitTala(kort.x);
    const QString y = hnitTala(kort.y);
    if (!x.isEmpty() && !y.isEmpty()) {
        add(QStringLiteral("Xhnit"), x);
        add(QStringLiteral("Yhnit"), y);
    }
    add(QStringLiteral("tNum"), kort.tegund);
    add(QStringLiteral("lNum"), kort.landnumer);
    add(QStringLiteral("hNum"), kort.heitinr);
    slod.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return slod;
}

bool samaOgSjalfgefid(const clsHnit &hnit, const HnitReitir &reitir)
{
    // This compares text, not numbers: "356000" matches a stored "356000,0", but "356000,00" does
    // not.
    return medKommu(reitir.x) == hnit.xHnit() && medKommu(reitir.y) == hnit.yHnit();
}

void stadfestaHnit(clsHnit &hnit, const HnitReitir &reitir, bool sjalfgefid)
{
    hnit.setSjalfgefid(sjalfgefid);
    // With the default flag set, the record keeps its own coordinates and comment; the type below
    // is still written.
    if (!sjalfgefid) {
        hnit.setXHnit(reitir.x);
        hnit.setYHnit(reitir.y);
        hnit.setAthugasemd(reitir.athugasemd);
    }
    bool ok = false;
    // An empty or non-numeric field leaves the type unchanged, and "2.6" is rounded to 3. The
    // range is tested before the narrowing cast, and as both limits are whole numbers, rounding
    // cannot pass them.
    const double gerd = reitir.gerd.trimmed().toDouble(&ok);
    // A type past what the record holds is left as it was.
    if (ok && std::isfinite(gerd) && gerd >= std::numeric_limits<int16_t>::min()
        && gerd <= std::numeric_limits<int16_t>::max())
        hnit.setTegundHnits(int16_t(std::lround(gerd)));
}

} // namespace korvall::land
