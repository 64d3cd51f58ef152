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

korvall::Payload Eigendaeyding(const QString &lykill, const QString &kennitala, const QString &eigandanr)
{
    return korvall::Payload()
        .fixed(lykill.trimmed(), QStringLiteral("Fasteignanúmer"))
        .fixed(kennitala.leftJustified(10, u' ', true), QStringLiteral("Kennitala"))
        .fixed(eigandanr.leftJustified(3, u' ', true), QStringLiteral("Eignr"))
        .fixed(QString::number(gNotandanr));
}
