#include "hubdivision.h"

namespace korvall::worklists {

namespace {

bool adeinsTolustafir(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool stafurEdaTala(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

} // namespace

std::optional<QString> skiptitoluSkipun(const QString &skiptitala, const QString &landnr, const QString &mhlnr)
{
    // The cell keeps a whole number as its digits (a sign at most); anything else,
    // a fraction included, is not saved.
    const QString n = skiptitala.trimmed();
    const bool neikvaed = n.startsWith(QLatin1Char('-'));
    const QString tolustafir = neikvaed ? n.mid(1) : n;
    if (!adeinsTolustafir(tolustafir) || tolustafir.size() > 9)
        return std::nullopt;
    if (!adeinsTolustafir(landnr) || mhlnr.size() != 2 || !stafurEdaTala(mhlnr.at(0)) || !stafurEdaTala(mhlnr.at(1)))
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
