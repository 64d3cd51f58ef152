/*
 * Builds the fixed Icelandic day and month lists and hands both to a date field as its popup
 * calendar is turned on.
 */
#include "dagatal.h"

#include "dateedit.h"

namespace korvall {

QStringList islenskirDagar()
{
    // Position carries the meaning: day n sits at index n - 1, so day 4 is "Mið" at index 3.
    return {QStringLiteral("Sun"), QStringLiteral("Mán"), QStringLiteral("Þri"), QStringLiteral("Mið"),
            QStringLiteral("Fim"), QStringLiteral("Fös"), QStringLiteral("Lau")};
}

QStringList islenskirManudir()
{
    return {QStringLiteral("Janúar"),  QStringLiteral("Febrúar"),   QStringLiteral("Mars"),     QStringLiteral("Apríl"),
            QStringLiteral("Maí"),     QStringLiteral("Júní"),      QStringLiteral("Júlí"),     QStringLiteral("Ágúst"),
            QStringLiteral("September"), QStringLiteral("Október"), QStringLiteral("Nóvember"), QStringLiteral("Desember")};
}

void setjaIslenskDagatal(DateEdit *field)
{
    // A null field is passed over without effect.
    if (!field)
        return;
    field->setCalendarPopup(true);
    // Both lists have the same type, so keep the order: days first, then months.
    field->setCalendarNames(islenskirDagar(), islenskirManudir());
}

} // namespace korvall
