#include "haedasummur.h"

#include "notaeiningar.h"
#include "textutils.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace korvall::usageunits {

namespace {

// A number with a decimal comma, or nothing.
std::optional<double> kommutala(const QString &texti)
{
    QString t = texti.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

double einingartala(const QString &gildi)
{
    // The grid stores plain numbers ("12.5"), read at once; anything else the long way.
    if (gildi.isEmpty())
        return 0.0;
    double v = 0;
    if (lesaEinfaldaTolu(gildi, &v))
        return v;
    return kommutala(BreytaIKommutolu(gildi)).value_or(0.0);
}

QList<Haed> reiknaHaedir(const QList<Einingarlina> &linur)
{
    QList<Haed> haedir;
    if (linur.isEmpty() || linur.first().rymi.trimmed().isEmpty())
        return haedir;
    for (const Einingarlina &l : linur) {
        if (l.rymi.isEmpty())
            break;
        const QString kodi = l.rymi.left(2);
        if (haedir.isEmpty() || haedir.last().haed != kodi)
            haedir.append(Haed{kodi});
        Haed &h = haedir.last();
        h.flatarmal += einingartala(l.flatarmal);
        h.rummal += einingartala(l.rummal);
        h.utveggir += einingartala(l.utveggir);
    }
    return haedir;
}

QString summutexti(double tala)
{
    QString t = QString::number(tala, 'g', 15);
    if (t.contains(QLatin1Char('e')))
        t = QString::number(tala, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QStringList athugaEiningasummur(const QList<Einingarlina> &linur, const Bruttotolur &brutto)
{
    double flatarmal = 0, rummal = 0, utveggir = 0;
    for (const Einingarlina &l : linur) {
        if (l.rymi.trimmed().isEmpty())
            break;
        flatarmal += einingartala(l.flatarmal);
        rummal += einingartala(l.rummal);
        utveggir += einingartala(l.utveggir);
    }
    struct Athugun
    {
        double summa;
        QString bruttotexti;
        const char *fyrri;
        const char *seinni;
    };
    const Athugun athuganir[] = {
        {rummal, brutto.rummal, "Einingarúmmál ", " stærra en brúttórúmmál "},
        {flatarmal, BreytaIKommutolu(brutto.flatarmal), "Einingaflatarmál ", " stærra en brúttóflatarmál "},
        {utveggir, BreytaIKommutolu(brutto.utveggir), "Einingaútveggjaflatarmál ",
         " stærra en brúttóútveggjaflatarmál "},
    };
    QStringList skilabod;
    for (const Athugun &a : athuganir) {
        const std::optional<double> b = kommutala(a.bruttotexti);
        if (b && std::floor(*b) >= std::floor(a.summa))
            continue;
        skilabod << QString::fromUtf8(a.fyrri) + summutexti(a.summa) + QString::fromUtf8(a.seinni) + a.bruttotexti;
    }
    return skilabod;
}

} // namespace korvall::usageunits
