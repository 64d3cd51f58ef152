#include "hubdivision.h"

#include "sqlkeys.h"

namespace korvall::worklists {

std::optional<QString> skiptitoluSkipun(const QString &skiptitala, const QString &landnr, const QString &mhlnr)
{
    // The cell keeps a whole number as its digits (a sign at most); anything else,
    // a fraction included, is not saved.
    const QString n = skiptitala.trimmed();
    const bool neikvaed = n.startsWith(QLatin1Char('-'));
    const QString tolustafir = neikvaed ? n.mid(1) : n;
    if (!erTolustafir(tolustafir) || tolustafir.size() > 9)
        return std::nullopt;
    if (!erTolustafir(landnr) || !erMhlnumer(mhlnr))
        return std::nullopt;
    const qlonglong gildi = tolustafir.toLongLong() * (neikvaed ? -1 : 1);
    return QStringLiteral("Update tmat:mhl set skm3 = ") + QString::number(gildi) + QStringLiteral(" where landnr= ")
        + landnr + QStringLiteral(" and mhlnr = '") + mhlnr + QLatin1Char('\'');
}

QString skiptitalaOvistanleg()
{
    return QStringLiteral("Ekki hægt að vista skiptitölu");
}

} // namespace korvall::worklists
