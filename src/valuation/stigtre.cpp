#include "stigtre.h"

#include "frame.h"
#include "messages.h"
#include "requeststatus.h"
#include "textutils.h"
#include "useraction.h"

#include <algorithm>

namespace korvall::valuation {

namespace {

// The parts and units come from the tree's rows: a refusal names the window they stand in.
const QString kTreHeiti = QStringLiteral("Mhl & einingar");

constexpr int kLysingBreidd = 30;

double stig(const QString &field)
{
    return korvall::fieldValue(field);
}

// The valuation flag goes up when the new stage reaches past the node's valuation
// stage (from stage 4 on), or completes a node valued at 8.
bool hefurMatsahrif(const StigHnutur &n, int e)
{
    const double m = stig(n.mstig);
    return e >= 4 && (m < e || (e == 7 && m == 8));
}

void merkjaFeitt(StigHnutur &hluti)
{
    hluti.hakad = true;
    hluti.feitt = true;
}

} // namespace

std::optional<StigLina> lesaStigLinu(const QString &line)
{
    const QString tegund = FaSvid(line, 1);
    if (tegund != QLatin1String("M") && tegund != QLatin1String("E"))
        return std::nullopt;
    StigLina l;
    l.hluti = tegund == QLatin1String("M");
    l.numer = FaSvid(line, 2);
    l.lysing = FaSvid(line, 3);
    l.bstig = FaSvid(line, 4);
    l.mstig = FaSvid(line, 5);
    return l;
}

QString stigTexti(const StigLina &lina)
{
    return lina.numer + QLatin1Char(' ') + lina.lysing.leftJustified(kLysingBreidd) + QStringLiteral(" bstig=")
        + lina.bstig + QStringLiteral(" mstig=") + lina.mstig;
}

Stigmerking merkjaByggingarstig(StigTre &tre, int e)
{
    Stigmerking m;
    int munadurHluti = -1; // the part whose first ticked unit has been walked
    for (int p = 0; p < tre.size(); ++p) {
        StigHluti &h = tre[p];
        const double d = stig(h.hluti.bstig);
        if (hefurMatsahrif(h.hluti, e))
            m.matsflagg = 1;
        if (h.hluti.hakad) {
            if (stig(h.hluti.bstig) != e)
                m.breytt = true;
            // Parts and units keep one stage up to the shell (4): a ticked part takes
            // its units along. A part without units is sent alone.
            if (!h.einingar.isEmpty() && !h.hluti.feitt && d <= 4)
                h.hluti.feitt = true;
        }
        for (int u = 0; u < h.einingar.size(); ++u) {
            const StigHnutur &fyrsta = h.einingar[u];
            if (!fyrsta.hakad)
                continue;
            if (stig(fyrsta.bstig) != e)
                m.breytt = true;
            if (munadurHluti == p)
                continue;
            int i = 0;
            for (int k = u; k < h.einingar.size(); ++k) {
                const StigHnutur &n = h.einingar[k];
                if (!n.hakad)
                    continue;
                ++i;
                if (stig(n.bstig) != e)
                    m.breytt = true;
                if (e <= 4 && d <= 4)
                    merkjaFeitt(h.hluti);
            }
            if (i == h.einingar.size() && e > d)
                merkjaFeitt(h.hluti);
            if (m.matsflagg == 0 && hefurMatsahrif(fyrsta, e))
                m.matsflagg = 1;
            munadurHluti = p;
            // A part may never stand below its units.
            if (e > d && i > 0 && !h.hluti.hakad && !h.hluti.feitt)
                h.hluti.hakad = true;
        }
    }
    return m;
}

QString Stigsending::heiti() const
{
    return eining ? mhl + QLatin1Char('-') + mark : mhl;
}

QList<Stigsending> stigsendingar(const StigTre &tre)
{
    QList<Stigsending> out;
    QString sidastiHluti;
    QString sidastaMark;
    const auto senda = [&](const QString &mhl, const QString &mark, bool eining) {
        // A part sent with all its units covers every ticked unit of it.
        if (mhl == sidastiHluti && sidastaMark == QLatin1String("1"))
            return;
        out.append({mhl, mark, eining});
        sidastiHluti = mhl;
        sidastaMark = mark;
    };
    for (const StigHluti &h : tre) {
        const QString mhl = h.hluti.numer;
        if (h.hluti.hakad)
            senda(mhl, h.hluti.feitt ? QStringLiteral("1") : QStringLiteral("0"), false);
        for (const StigHnutur &n : h.einingar) {
            if (n.hakad)
                senda(mhl, n.numer, true);
        }
    }
    return out;
}

Payload byggingarstigsTexti(const Stigsending &s, const QString &landnr, const QString &kodi, int notandanr,
                            int matsflagg)
{
    return Payload()
        .key(s.mhl, kTreHeiti)
        .key(landnr)
        .key(kodi)
        .key(notandanr)
        .key(matsflagg)
        .key(s.mark, kTreHeiti);
}

void fullkomnaVal(StigTre &tre)
{
    for (StigHluti &h : tre) {
        if (h.hluti.hakad || h.einingar.isEmpty())
            continue;
        const bool allar = std::all_of(h.einingar.cbegin(), h.einingar.cend(),
                                       [](const StigHnutur &n) { return n.hakad; });
        if (allar)
            h.hluti.hakad = true;
    }
}

QString beidnalisti(const StigTre &tre)
{
    QStringList atridi;
    for (const StigHluti &h : tre) {
        if (h.hluti.hakad) {
            atridi << h.hluti.numer;
            continue;
        }
        for (const StigHnutur &n : h.einingar) {
            if (n.hakad)
                atridi << h.hluti.numer + QLatin1Char('-') + n.numer;
        }
    }
    return atridi.join(QLatin1Char(','));
}

bool SkraMatsstigsbeidni(const QString &landnr, const QString &texti, const QString &tegund, const QString &auki)
{
    // The list is joined by the program ("," between items): a key like the others.
    const Payload beidni = Payload().key(landnr).key(tegund).key(texti, kTreHeiti).key(auki);
    if (SendaBeidni(SKRA_MATSSTIGSBEIDNI, beidni, 0) == 0) {
        SynaKodaskilabod(106);
        return true;
    }
    // Held back, or refused in the result field: the wire tells the refusal by its
    // cause, never as SQL code -1 or 0.
    if (!beidni.isRefused() && !korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
        SynaKodaskilabod(105);
    return false;
}

} // namespace korvall::valuation
