#include "eigandafaersla.h"

#include "faerslur.h"
#include "textutils.h"

#include <QRegularExpression>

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

korvall::Payload Eigandafaersla::texti() const
{
    // Cleaned before trimming: a separator at an end leaves no blank behind.
    const auto frjals = [](const QString &s) {
        QString hreinn = s;
        FjarlaegjaSemikommur(hreinn);
        return snyrta(hreinn);
    };
    return korvall::Payload()
        .key(lykill, lykilheiti)
        .key(snyrta(eigandanr), QStringLiteral("Eig.nr."))
        .key(snyrta(kennitala), QStringLiteral("Kennitala"))
        .text(frjals(nafn))
        .key(snyrta(eignarhlutur), QStringLiteral("Hlutfall"))
        .key(snyrta(heimild), QStringLiteral("Heimild"))
        .key(snyrta(gjaldhlutfall), QStringLiteral("Gjaldhlutfall"))
        .key(snyrta(gjaldheimild), QStringLiteral("Heimild"))
        .text(frjals(tilvisun))
        .key(QStringLiteral("  "))
        .key(snyrta(kaupdagur), QStringLiteral("Kaupdagur"))
        .key(snyrta(afhendingardagur), QStringLiteral("Afhendingardagur"));
}

QString ownerRecordDate(const QDate &dagur)
{
    const QDate d = dagur.isValid() ? dagur : QDate::currentDate();
    return d.toString(QStringLiteral("dd")) + gDateSign + d.toString(QStringLiteral("MM")) + gDateSign
        + d.toString(QStringLiteral("yyyy"));
}

QDate ownerRowDate(const QString &texti)
{
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})([^\\d])(\\d{1,2})\\2(\\d{4})$"));
    static const QRegularExpression samfelld(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QString t = texti.trimmed();
    QRegularExpressionMatch m = iso.match(t);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    m = dmy.match(t);
    if (m.hasMatch())
        return QDate(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt());
    m = samfelld.match(t);
    if (m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return {};
}

korvall::Payload Eigendaeyding(const QString &lykill, const QString &kennitala, const QString &eigandanr)
{
    return korvall::Payload()
        .fixed(lykill.trimmed(), QStringLiteral("Fasteignanúmer"))
        .fixed(kennitala.leftJustified(10, u' ', true), QStringLiteral("Kennitala"))
        .fixed(eigandanr.leftJustified(3, u' ', true), QStringLiteral("Eignr"))
        .fixed(QString::number(gNotandanr));
}
