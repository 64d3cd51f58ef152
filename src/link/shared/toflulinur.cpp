/*
 * Cuts the reply lines of the table's requests into small structs, builds the key those requests
 * carry and answers questions about single rows. The view functions svid and snyrta copy nothing,
 * so their results last only as long as the line they were cut from. The functions keep no state
 * between calls and can be used in any order.
 */
#include "toflulinur.h"

#include "requeststatus.h"
#include "textutils.h"

namespace korvall::buildingtable {

QStringView snyrta(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == u' ')
        ++a;
    while (b > a && s.at(b - 1) == u' ')
        --b;
    return s.mid(a, b - a);
}

QString snyrta(const QString &s)
{
    const QStringView v = snyrta(QStringView(s));
    return v.size() == s.size() ? s : v.toString();
}

// For "a;b;c" and n = 2 the start moves to 2, the next semicolon is found at 3 and "b" comes back.
// With n = 4 the semicolons run out and the view is empty.
QStringView svid(QStringView lina, int n)
{
    qsizetype byrjun = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype semi = lina.indexOf(u';', byrjun);
        if (semi < 0)
            return {};
        byrjun = semi + 1;
    }
    const qsizetype endir = lina.indexOf(u';', byrjun);
    return lina.mid(byrjun, endir < 0 ? lina.size() - byrjun : endir - byrjun);
}

korvall::Payload tofluLykill(const QString &landnr, const QString &mhl)
{
    return korvall::Payload().key(landnr).key(mhl);
}

Tofluhaus lesaTofluhaus(const QString &lina)
{
    Tofluhaus h;
    h.heinum = FaSvid(lina, 1);
    h.heiti = FaSvid(lina, 2) + QLatin1Char(' ') + FaSvid(lina, 3);
    h.sveit = FaSvid(lina, 4);
    h.skranDags = FaSvid(lina, 5);
    return h;
}

Einingalina lesaEiningalinu(QStringView lina)
{
    return {svid(lina, 1), snyrta(svid(lina, 2))};
}

Athugasemdalina lesaAthugasemdalinu(const QString &lina)
{
    return {FaSvid(lina, 1), FaSvid(lina, 2)};
}

Rymislysingarlina lesaRymislysingarlinu(const QString &lina)
{
    Rymislysingarlina r;
    r.holf = LagaDagsetningu(FaSvid(lina, 1));
    const QString merki = FaSvid(lina, 2);
    if (merki == QLatin1String("n"))
        r.merki = Rymismerki::Graent;
    else if (merki == QLatin1String("v"))
        r.merki = Rymismerki::Rautt;
    return r;
}

std::optional<int> skiptiregla(const QString &fyrstaLina)
{
    static const QString reglur = QStringLiteral("JSPH");
    // The cells of this line are parted by tabs, so the separator is given instead of the
    // semicolon.
    const QString regla = FaSvid(fyrstaLina, 6, QStringLiteral("\t"));
    // The length is tested too, because contains() is true for an empty text and for "JS"; a lone
    // "P" gives 2.
    if (regla.size() != 1 || !reglur.contains(regla))
        return std::nullopt;
    return int(reglur.indexOf(regla));
}

bool sameignRaud(const QString &holf9)
{
    const std::optional<int> tala = wholeNumber16OrReport(holf9);
    return !tala || *tala == 0;
}

bool opnarSkattflokk(QStringView lina)
{
    return snyrta(svid(lina, 2)) == u"0";
}

} // namespace korvall::buildingtable
