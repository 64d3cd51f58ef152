/*
 * Turns the rows of the merger grid into a verdict, totals and request payloads, without touching
 * a window or sending anything itself. Reply lines are parsed by lesaSamrunalinu, and
 * konnunSamruna walks the rows and returns either a stop message or the lists the merger needs.
 * ofaugirMedlimir compares the same rows with a saved request. No state is kept between calls; the
 * one argument changed is the ListaSafn, whose members get marked.
 */
#include "samruni.h"

#include "textutils.h"

#include <cmath>

namespace korvall::groups {

namespace {

// A number as the grid or the server writes it: a decimal comma or point, and a
// thousands point before a decimal comma.
double samrunaTala(QString text)
{
    text = text.trimmed().remove(QLatin1Char(' '));
    // A point is a thousands mark only when a comma is present too: "1.234,5" gives 1234.5, but
    // "1.234" alone gives 1.234. Text that is no number gives 0.
    if (text.contains(QLatin1Char(',')) && text.contains(QLatin1Char('.')))
        text.remove(QLatin1Char('.'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble();
}

} // namespace

bool SamrunaLina::haldid() const
{
    return samrunaTala(merki) > 0;
}

SamrunaLina lesaSamrunalinu(const QString &line)
{
    SamrunaLina l;
    l.merki = FaSvid(line, 1);
    // Field f lands at index f - 2, which landnr() relies on: the land number, field 7, is at
    // index 5.
    for (int f = 2; f <= 8; ++f)
        l.dalkar << FaSvid(line, f);
    l.sameinaFasteignir = FaSvid(line, 9) == QLatin1String("1");
    return l;
}

bool erSamrunalina(const QString &line)
{
    return !line.isEmpty() && !line.startsWith(QLatin1String("&&&"));
}

SamrunaKonnun konnunSamruna(const QList<SamrunaRad> &radir, bool byggingarfulltrui)
{
    SamrunaKonnun k;
    for (const SamrunaRad &r : radir) {
        if (r.landnr.trimmed().isEmpty())
            continue;
        ++k.fjoldi;
        k.listi += r.landnr + kListaskil;
        if (!r.haldid)
            k.sameinud << QLatin1Char('L') + r.landnr;
        else if (k.haldid.isEmpty())
            k.haldid = r.landnr;
        const bool eyda = !r.haldid && !byggingarfulltrui;
        // The count is compared as text, so an empty cell stops the merger just as a count above
        // zero does.
        if (r.eignir != QLatin1String("0") && eyda) {
            k.villa = QStringLiteral("Eignir verður að flytja af landeign ") + r.birtLandnr
                + QStringLiteral(" sem á að eyða áður en þessi aðgerð er keyrð");
            k.villustill = 16;
            // An early return leaves fjoldi, listi and sameinud covering just the rows walked so
            // far, so villa must be tested before they are used.
            return k;
        }
        if (r.fasteignir != QLatin1String("0")) {
            k.log << QStringLiteral("gildi í dálk 8 ") + r.fasteignir;
            if (eyda) {
                k.villa = QStringLiteral("Fasteignir verður að sameina/eyða af landeign ") + r.birtLandnr
                    + QStringLiteral(" sem á að eyða áður en þessi aðgerð er keyrð");
                k.villustill = 16;
                return k;
            }
        }
    }
    // Rows without a land number do not count: a merger needs two parcels.
    if (k.fjoldi < 2) {
        k.villa = QStringLiteral("Aðeins ein lóð. Samruni ekki framkvæmdur");
        k.villustill = 64;
    }
    // The kept number is that of the first red row, with a land number or not.
    k.haldid.clear();
    for (const SamrunaRad &r : radir) {
        if (r.haldid) {
            k.haldid = r.landnr;
            break;
        }
    }
    return k;
}

QStringList ofaugirMedlimir(const QList<SamrunaRad> &radir, ListaSafn &safn)
{
    if (!safn.isSet())
        return {};
    for (const SamrunaRad &r : radir) {
        if (r.landnr.isEmpty())
            continue;
        // Marks are set and not cleared here, so a member marked by an earlier pass over the same
        // collection stays out of the result.
        if (clsListi *m = safn.find(listaLykill(r.landnr)))
            m->Stadfest = true;
    }
    QStringList ut;
    for (const clsListi &m : safn)
        if (!m.Stadfest)
            ut << m.key;
    return ut;
}

double heildarstaerd(const QList<SamrunaRad> &radir, bool iHekturum)
{
    double alls = 0;
    for (const SamrunaRad &r : radir) {
        if (r.birtLandnr.trimmed().isEmpty())
            continue;
        double s = samrunaTala(r.staerd);
        // A unit other than "ha" counts as square metres: 1,5 ha and 500 m² make 15500, or 1.55 in
        // hectares.
        if (r.eining == QLatin1String("ha"))
            s *= 10000;
        alls += s;
    }
    return iHekturum ? alls / 10000 : alls;
}

QString staerdSemTexti(double staerd)
{
    QString t = QString::number(staerd, 'f', 4);
    // Four decimals are written first, so the cutting of zeros stops at the point and a whole
    // number keeps its own: 100.0000 becomes 100.
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

namespace {
// The land numbers of the grid, under the head the user sees.
const QString kLnr = QStringLiteral("Lnr");
} // namespace

QString listaskilVilla()
{
    return QStringLiteral("Reitur „") + kLnr + QStringLiteral("“ inniheldur óleyfilegt tákn");
}

korvall::Payload samrunaBeidni(const QString &landnr)
{
    return korvall::Payload().key(landnr);
}

korvall::Payload samrunaland(const QString &landnr)
{
    return korvall::Payload().key(landnr, kLnr);
}

korvall::Payload skraSamrunaland(const QString &haldid, const QString &landnr, bool sameinaFasteignir,
                                 bool fyrstaRod)
{
    return korvall::Payload()
        .key(haldid, kLnr)
        .key(landnr, kLnr)
        .key(sameinaFasteignir ? 1 : 0)
        .fixed(fyrstaRod ? QStringLiteral("1") : QStringLiteral("0"));
}

korvall::Payload takaUrSamruna(const QString &landnr)
{
    return korvall::Payload().key(landnr, kLnr).key(0).key(0).key(2);
}

korvall::Payload athugasemdSamruna(const QString &haldid, int notandanr, const QStringList &sameinud)
{
    // The entries of sameinud already carry their "L" from konnunSamruna, while the kept number
    // gets its own here: L12 and L34 merged into 56 read "Fasteignir af L12,L34 sameinast á L56".
    return korvall::Payload()
        .key(haldid, kLnr)
        .key(notandanr)
        .text(QStringLiteral("Fasteignir af ") + sameinud.join(QLatin1Char(',')) + QStringLiteral(" sameinast á L")
              + haldid)
        .key(0);
}

} // namespace korvall::groups
