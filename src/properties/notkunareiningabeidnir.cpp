/*
 * Builds the requests that save, move, merge and delete usage units, and splits the items of the
 * usage combo. The order of the chained calls is the order of the fields in the request, so it
 * must not be changed.
 */
#include "notkunareiningabeidnir.h"

#include "textutils.h"

#include <QStringList>

namespace korvall::properties::notkun {

namespace {
// The numbers come from the grid's cells: a refusal names its column.
const QString kNoteinnr = QStringLiteral("Noteinnr");
} // namespace

korvall::Payload vistaTexti(const QString &numer, const QString &fasteignnr, const QString &heinum, const QString &notkun,
                   QString &lysing, QString &merking)
{
    FjarlaegjaSemikommur(lysing);
    FjarlaegjaSemikommur(merking);
    return korvall::Payload()
        .key(numer)
        .key(fasteignnr, QStringLiteral("Fasteign"))
        .key(heinum)
        .key(notkun, QStringLiteral("Notkun"))
        .text(lysing)
        .text(merking);
}

korvall::Payload setjaUndirTexti(const QString &notkunareining, const QString &matseining)
{
    return korvall::Payload().key(notkunareining, kNoteinnr).key(matseining, QStringLiteral("Matseining"));
}

korvall::Payload sameinaTexti(const QString &fra, const QString &i)
{
    return korvall::Payload().key(fra, kNoteinnr).key(i, kNoteinnr);
}

korvall::Payload eydaTexti(const QString &numer)
{
    return korvall::Payload().key(numer, kNoteinnr);
}

QString notkunarkodi(const QString &atridi)
{
    // "12: Stofa: uppi" gives "12" here and "Stofa" in notkunartexti. An item without a colon is
    // all code, and its text is empty.
    return atridi.section(QLatin1Char(':'), 0, 0).trimmed();
}

QString notkunartexti(const QString &atridi)
{
    return atridi.section(QLatin1Char(':'), 1, 1).trimmed();
}

} // namespace korvall::properties::notkun
