/*
 * Supplies the status texts for the computation's refusals and its end, and decides from cell
 * texts which parts are stored again and which floor totals differ. The functions work only on
 * their arguments, so the caller runs the steps and passes in the results.
 */
#include "reikningur.h"

#include <QStringList>

#include <cmath>

namespace korvall::buildingtable {

QString stodvunartexti(Reikningsskref skref)
{
    switch (skref) {
    case Reikningsskref::Einingar:
        return QStringLiteral("Tókst ekki að reikna einingar");
    case Reikningsskref::Samantekt:
        return QStringLiteral("Vantar byggingar- eða hæðarfærslur");
    case Reikningsskref::Eignir:
        return QStringLiteral("Tókst ekki að mynda eignir");
    }
    return QString();
}

QString lokatexti(int32_t einingar, int oskradir)
{
    // Unstored parts are reported ahead of the units result, so a nonzero einingar goes
    // unmentioned when both occur.
    if (oskradir > 0) {
        // One, 21, 31 ... take the singular.
        const bool eintala = oskradir % 10 == 1 && oskradir % 100 != 11;
        return QStringLiteral("Reikningi lokið, %1 %2").arg(oskradir).arg(
            eintala ? QStringLiteral("eignarhluti ekki vistaður") : QStringLiteral("eignarhlutar ekki vistaðir"));
    }
    if (einingar != 0)
        return QStringLiteral("Engar notaeiningar");
    return QStringLiteral("Reikningi lokið");
}

namespace {

QString ovistadOrd(const QList<int> &radir)
{
    QStringList nr;
    for (int r : radir)
        nr << QString::number(r);
    // first() needs at least one row; ovistadarIToflu answers an empty list before calling this.
    return radir.size() == 1
        ? QStringLiteral("breyting í línu ") + nr.first() + QStringLiteral(" var ekki vistuð")
        : QStringLiteral("breytingar í línum ") + nr.join(QStringLiteral(", ")) + QStringLiteral(" voru ekki vistaðar");
}

} // namespace

QString ovistadarIToflu(const QString &tafla, const QList<int> &radir)
{
    return radir.isEmpty() ? QString() : tafla + QStringLiteral(": ") + ovistadOrd(radir);
}

bool faerEignSkraningu(const QString &matsnumer)
{
    return !matsnumer.trimmed().isEmpty();
}

std::optional<bool> munurATolum(const QString &haed, const QString &samantekt)
{
    const QString a = haed.trimmed();
    if (a.isEmpty())
        return std::nullopt;
    const QString b = samantekt.trimmed();
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    // The tolerance grows with the larger value but never falls below 1e-9: around 2000000 a
    // difference up to 0.002 still counts as equal.
    if (okA && okB)
        return std::abs(x - y) > 1e-9 * std::max(1.0, std::max(std::abs(x), std::abs(y)));
    return a != b;
}

} // namespace korvall::buildingtable
