/*
 * Converts a property class between its code and its "code:name" text, and judges a typed class by
 * looking its code up in the collection. A refused class comes back as the default SleginFlokkun,
 * with leyfd false and both texts empty.
 */
#include "flokkun.h"

#include "upphafsstada.h"

namespace korvall::properties {

QString flokkunarkodi(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return (colon < 0 ? text : text.left(colon)).trimmed();
}

QString flokkunarTexti(const Ist120Safn &safn, const QString &kodi)
{
    for (const clsist120 &c : safn.items()) {
        if (c.ist120 == kodi)
            return c.ist120 + QLatin1Char(':') + c.heiti;
    }
    return QString();
}

SleginFlokkun metaSleginaFlokkun(const Ist120Safn &safn, const QString &text)
{
    SleginFlokkun s;
    QString kodi;
    if (text.size() == 4)
        kodi = text;
    else if (text.size() > 3 && text.at(4) == QLatin1Char(':'))
        kodi = flokkunarkodi(text);
    else
        return s;
    bool tala = false;
    const int numer = kodi.toInt(&tala);
    const QString key = QLatin1Char('K') + kodi;
    if (!tala || !safn.contains(key))
        return s;
    const clsist120 &c = safn.item(key);
    // Integer division picks out the main classes: 2000 gives 2 * 1000 = 2000 and matches, while
    // 2110 also gives 2000 and does not.
    if (numer == (numer / 1000) * 1000 && c.leyfd == 0)
        return s;
    s.leyfd = true;
    s.texti = c.ist120 + QLatin1Char(':') + c.heiti;
    s.birtheiti = c.birtheiti;
    return s;
}

} // namespace korvall::properties
