#include "eigandafaersla.h"

#include "faerslur.h"
#include "textutils.h"

namespace {

// Blanks only: the server keeps any other character of a field.
QString snyrta(const QString &s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == u' ')
        ++a;
    while (b > a && s.at(b - 1) == u' ')
        --b;
    return s.mid(a, b - a);
}

} // namespace

QString Eigandafaersla::texti() const
{
    QString hreinnNafn = nafn;
    FjarlaegjaSemikommur(hreinnNafn);
    QString hreinTilvisun = tilvisun;
    FjarlaegjaSemikommur(hreinTilvisun);
    const QString svidin[] = {
        lykill,
        snyrta(eigandanr),
        snyrta(kennitala),
        snyrta(hreinnNafn),
        snyrta(eignarhlutur),
        snyrta(heimild),
        snyrta(gjaldhlutfall),
        snyrta(gjaldheimild),
        snyrta(hreinTilvisun),
        QStringLiteral("  "),
        snyrta(kaupdagur),
        snyrta(afhendingardagur),
    };
    QString t;
    for (const QString &s : svidin)
        t += s + QLatin1Char(';');
    return t;
}

QString ownerRecordDate(const QDate &dagur)
{
    const QDate d = dagur.isValid() ? dagur : QDate::currentDate();
    return d.toString(QStringLiteral("dd")) + gDateSign + d.toString(QStringLiteral("MM")) + gDateSign
        + d.toString(QStringLiteral("yyyy"));
}

QString Eigendaeyding(const QString &lykill, const QString &kennitala, const QString &eigandanr)
{
    return lykill.trimmed() + kennitala.leftJustified(10, u' ', true) + eigandanr.leftJustified(3, u' ', true)
        + QString::number(gNotandanr);
}
