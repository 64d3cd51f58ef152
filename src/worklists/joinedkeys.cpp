/*
 * Splits a joined request text at each ";" into payload keys: "12;1;" gives the keys "12" and "1",
 * its empty last piece nothing.
 */
#include "joinedkeys.h"

#include <QStringList>

namespace korvall::worklists {

korvall::Payload joinedKeys(const QString &joined, const QString &label)
{
    korvall::Payload p;
    const QStringList fields = joined.split(QLatin1Char(';'));
    for (qsizetype i = 0; i + 1 < fields.size(); ++i)
        p.key(fields.at(i), label);
    if (!fields.last().isEmpty())
        p.fixed(fields.last(), label);
    return p;
}

} // namespace korvall::worklists
