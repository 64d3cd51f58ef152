#include "notkunareiningabeidnir.h"

#include "textutils.h"

#include <QStringList>

namespace korvall::properties::notkun {

namespace {
QString svidin(const QStringList &svid)
{
    QString t;
    for (const QString &s : svid)
        t += s + QLatin1Char(';');
    return t;
}
} // namespace

QString vistaTexti(const QString &numer, const QString &fasteignnr, const QString &heinum, const QString &notkun,
                   QString &lysing, QString &merking)
{
    FjarlaegjaSemikommur(lysing);
    FjarlaegjaSemikommur(merking);
    return svidin({numer, fasteignnr, heinum, notkun, lysing, merking});
}

QString setjaUndirTexti(const QString &notkunareining, const QString &matseining)
{
    return svidin({notkunareining, matseining});
}

QString sameinaTexti(const QString &fra, const QString &i)
{
    return svidin({fra, i});
}

QString eydaTexti(const QString &numer)
{
    return svidin({numer});
}

QString notkunarkodi(const QString &atridi)
{
    return atridi.section(QLatin1Char(':'), 0, 0).trimmed();
}

QString notkunartexti(const QString &atridi)
{
    return atridi.section(QLatin1Char(':'), 1, 1).trimmed();
}

} // namespace korvall::properties::notkun
