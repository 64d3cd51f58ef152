/*
 * Stateless text rules: one validates a classification, one splits a space key, two read codes out
 * of list items.
 */
#include "rlyslinur.h"

namespace korvall::buildingtable {

bool erGildFlokkun(const QString &ibflm)
{
    // Blank or non-numeric text leaves ok false, so an empty cell fails.
    bool ok = false;
    const int n = ibflm.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 7;
}

Rymislykill rymislykill(const QString &rymi)
{
    return {rymi.left(2), rymi.mid(2)};
}

bool erStigsstafur(QChar stafur, const QStringList &atridi)
{
    for (const QString &a : atridi)
        if (!a.isEmpty() && a.at(0) == stafur)
            return true;
    return false;
}

QString stigAfVali(const QString &val)
{
    return val.section(QLatin1Char(':'), 0, 0).trimmed();
}

} // namespace korvall::buildingtable
