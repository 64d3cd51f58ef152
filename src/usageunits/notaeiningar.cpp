#include "notaeiningar.h"

#include "hotloop.h"
#include "textarena.h"
#include "textutils.h"
#include "widensplit.h"

#include <QByteArrayView>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace korvall::usageunits {

namespace {

// The same characters in both, compared without a call for the short texts of cells.
inline bool sama(QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const char16_t *x = a.utf16(), *y = b.utf16();
    // Four characters a step while four are left, then one by one.
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 p, q;
        std::memcpy(&p, x + i, sizeof p);
        std::memcpy(&q, y + i, sizeof q);
        if (p != q)
            return false;
    }
    for (; i < n; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

} // namespace

Svidalina::Svidalina(const QString &line) : m_lina(line)
{
    const char16_t *const stafir = reinterpret_cast<const char16_t *>(m_lina.constData());
    const qsizetype n = m_lina.size();
    qsizetype upphaf = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (stafir[i] == u';') {
            m_svid.append(QStringView(stafir + upphaf, i - upphaf));
            upphaf = i + 1;
        }
    }
    m_svid.append(QStringView(stafir + upphaf, n - upphaf));
}

namespace {

// Floor and unit run together (fields 3 and 4).
QString lykill(const Svidalina &s)
{
    QString k;
    k.reserve(4);
    k += s.svid(3);
    k += s.svid(4);
    return k;
}

} // namespace

QStringView Svidalina::svid(int n) const
{
    if (n < 1 || n > m_svid.size())
        return {};
    return korvall::whiteTrimmed(m_svid.at(n - 1));
}

QString einfaldTala(QStringView texti, int aukastafir, double lagmark, double hamark)
{
    QString s(texti.trimmed().size() + 1, Qt::Uninitialized);
    const qsizetype n = einfaldTala(texti, aukastafir, lagmark, hamark, reinterpret_cast<char16_t *>(s.data()));
    if (n < 0)
        return {};
    s.truncate(n);
    return s;
}

namespace {

// A plain decimal number read for its cell (see einfaldTala), not yet written: the
// digits kept, its figure, and whether it is written as it stands.
struct LesinTala
{
    bool gild = false;
    bool obreytt = false; // the text is written as the cell keeps it
    bool neikvaett = false;
    const char16_t *heil = nullptr, *heilEnd = nullptr, *brot = nullptr, *brotEnd = nullptr;
    qsizetype lengd = 0;
    double tala = 0;
};

// texti with no white space at its ends.
Q_ALWAYS_INLINE LesinTala lesaTolu(QStringView texti, int aukastafir, double lagmark, double hamark)
{
    // One pass over the text: the sign, the whole part, then at most one "." or ","
    // with no more places than the cell keeps.
    const LesinTala l; // refused
    const char16_t *p = texti.utf16();
    const char16_t *const lok = p + texti.size();
    const bool minus = p < lok && *p == u'-';
    if (minus)
        ++p;
    const auto tolustafur = [](char16_t c) { return unsigned(c - u'0') < 10; };
    // The figures are taken in the same pass: leading zeros add nothing to the whole
    // part, nor trailing ones to the fraction's value (the quotient is the same).
    // Unsigned, so that a text too long to be read wraps harmlessly before it is
    // refused for its length below.
    const char16_t *heil = p;
    quint64 heilTala = 0;
    while (p < lok && tolustafur(*p)) {
        heilTala = heilTala * 10 + unsigned(*p - u'0');
        ++p;
    }
    const char16_t *heilEnd = p;
    if (heilEnd == heil)
        return l;
    const char16_t *brot = lok;
    const char16_t *brotEnd = lok;
    bool punktur = true;
    quint64 brotTala = 0;
    quint64 deilir = 1;
    if (p < lok) {
        if ((*p != u'.' && *p != u',') || p + 1 == lok)
            return l;
        punktur = *p == u'.';
        brot = ++p;
        if (lok - brot > aukastafir)
            return l;
        while (p < lok && tolustafur(*p)) {
            brotTala = brotTala * 10 + unsigned(*p - u'0');
            deilir *= 10;
            ++p;
        }
        if (p != lok)
            return l;
        // The fraction without trailing zeros.
        while (brotEnd > brot && brotEnd[-1] == u'0')
            --brotEnd;
    }
    // The whole part without leading zeros.
    const char16_t *const heilFra = heil;
    while (heilEnd - heil > 1 && *heil == u'0')
        ++heil;
    const qsizetype heilLengd = heilEnd - heil;
    const qsizetype brotLengd = brotEnd - brot;
    const bool neikvaett = minus && !(heilLengd == 1 && *heil == u'0' && brotLengd == 0);
    // The text written is read back as lesaEinfaldaTolu reads it, which takes no more
    // than 18 characters.
    const qsizetype lengd = (neikvaett ? 1 : 0) + heilLengd + (brotLengd > 0 ? brotLengd + 1 : 0);
    if (lengd > 18)
        return l;
    const double v = double(heilTala) + double(brotTala) / double(deilir);
    const double tala = neikvaett ? -v : v;
    if (tala < lagmark || tala > hamark)
        return l;
    const bool obreytt = heil == heilFra && brotEnd == lok && punktur && minus == neikvaett;
    return {true, obreytt, neikvaett, heil, heilEnd, brot, brotEnd, lengd, tala};
}

Q_ALWAYS_INLINE qsizetype skrifaTolu(const LesinTala &l, char16_t *ut)
{
    qsizetype m = 0;
    if (l.neikvaett)
        ut[m++] = u'-';
    for (const char16_t *k = l.heil; k < l.heilEnd; ++k)
        ut[m++] = *k;
    if (l.brotEnd > l.brot) {
        ut[m++] = u'.';
        for (const char16_t *k = l.brot; k < l.brotEnd; ++k)
            ut[m++] = *k;
    }
    return m;
}

} // namespace

qsizetype einfaldTala(QStringView texti, int aukastafir, double lagmark, double hamark, char16_t *ut, double *talan)
{
    const LesinTala l = lesaTolu(korvall::whiteTrimmed(texti), aukastafir, lagmark, hamark);
    if (!l.gild)
        return -1;
    if (talan)
        *talan = l.tala;
    return skrifaTolu(l, ut);
}

bool lesaEinfaldaTolu(QStringView texti, double *tala)
{
    const qsizetype n = texti.size();
    qsizetype i = n > 0 && texti[0] == u'-' ? 1 : 0;
    if (i == n || n > 18)
        return false;
    qint64 heil = 0;
    qint64 brot = 0;
    qint64 deilir = 1;
    bool punktur = false;
    for (; i < n; ++i) {
        const char16_t c = texti[i].unicode();
        if (c == u'.') {
            if (punktur || i == 0 || i + 1 == n || texti[i - 1] == u'-')
                return false;
            punktur = true;
        } else if (c >= u'0' && c <= u'9') {
            if (punktur) {
                brot = brot * 10 + (c - u'0');
                deilir *= 10;
            } else {
                heil = heil * 10 + (c - u'0');
            }
        } else {
            return false;
        }
    }
    const double v = double(heil) + double(brot) / double(deilir);
    *tala = texti[0] == u'-' ? -v : v;
    return true;
}

QString dagsetningarreitur(const QString &dags)
{
    if (dags.isEmpty())
        return {};
    return dags.mid(3, 2) + dags.left(2) + dags.right(4);
}

namespace {

// The fields of a usage-unit line that its row takes end by field 26.
constexpr int kSidastaSvid = 26;

} // namespace

KORVALL_HOT_LOOP void notaeiningarrod(QByteArrayView lina, const CellFormat *snid, TextArena &geymsla, QString *rod,
                     Einingartolur &tolur, Maelingaminni &minni)
{
    // Only the part of the line up to the last field the row takes is widened, into
    // the arena the cells are kept in; the fields are views of it.
    // lok[k] is the end of field k: the offset of its separator, or the line's end for
    // the last field and those past it.
    qsizetype lok[kSidastaSvid + 1];
    int fjoldi = 0;
    char16_t *const stafir = geymsla.room(lina.size());
    widenAndSplit(lina, ';', stafir, [&](qsizetype at) {
        lok[++fjoldi] = at;
        return fjoldi < kSidastaSvid;
    });
    for (int k = fjoldi + 1; k <= kSidastaSvid; ++k)
        lok[k] = lina.size();
    const qsizetype breidd = fjoldi == kSidastaSvid ? lok[kSidastaSvid] : lina.size();
    geymsla.keep(breidd);
    // Field k as a view of the widened line, trimmed; empty past the line's end.
    const auto svid = [&](int k) -> QStringView {
        const qsizetype upphaf = k == 1 ? 0 : lok[k - 1] + 1;
        if (upphaf > lok[k])
            return {};
        return korvall::whiteTrimmed(QStringView(stafir + upphaf, lok[k] - upphaf));
    };
    // A string over the arena's characters, as the arena hands its texts out.
    const auto strengur = [](QStringView v) { return TextArena::string({v.utf16(), v.size()}); };
    const auto texti = [&](int dalkur, int n) { rod[dalkur - 1] = strengur(svid(n)); };
    // The cell's value, and its figure when asked for.
    const auto tala = [&](int dalkur, int n, double *gildi = nullptr) {
        const QStringView t = svid(n);
        if (t.isEmpty())
            return;
        const size_t d = size_t(dalkur - 1);
        const QStringView adur = minni.texti[d];
        if (!adur.isNull() && sama(adur, t)) {
            rod[d] = QString(minni.gildi[d]);
            if (gildi)
                *gildi = minni.tala[d];
            return;
        }
        // The cell written, kept for the next row.
        const auto muna = [&](double tala) {
            minni.texti[d] = t;
            minni.gildi[d] = QString(rod[d]);
            minni.tala[d] = tala;
            if (gildi)
                *gildi = tala;
        };
        const CellFormat &f = snid[d];
        const LesinTala l = lesaTolu(t, f.decimals, f.minimum, f.maximum);
        if (l.gild) {
            // A number the reply already writes as the cell keeps it is the line's own
            // text; another is written into the arena.
            if (l.obreytt) {
                rod[d] = strengur(t);
            } else {
                char16_t *ut = geymsla.room(l.lengd);
                rod[d] = TextArena::string(geymsla.keep(skrifaTolu(l, ut)));
            }
            muna(l.tala);
            return;
        }
        char16_t *ut = geymsla.room(t.size() + 1);
        // The grid keeps the text as it came, its first "." a comma, in a text cell that
        // changes no case, and in a whole-number cell without thousands, which refuses a
        // "." or ",".
        const qsizetype punktur = t.indexOf(u'.');
        if ((f.kind == CellKind::Text && !f.upperCase)
            || (f.kind == CellKind::Integer && !f.thousands && (punktur >= 0 || t.contains(u',')))) {
            std::copy(t.utf16(), t.utf16() + t.size(), ut);
            if (punktur >= 0)
                ut[punktur] = u',';
            rod[dalkur - 1] = TextArena::string(geymsla.keep(t.size()));
        } else {
            const QString synd = BreytaPunktiIKommu(t.toString());
            QString skrad;
            rod[dalkur - 1] = cell::parseInput(f, synd, &skrad) ? skrad : synd;
        }
        // Read from the cell when the sums are taken.
        muna(std::numeric_limits<double>::quiet_NaN());
    };
    // Floor and unit run together.
    const QStringView haed = svid(3), eining = svid(4);
    if (haed.size() + eining.size() > 0) {
        char16_t *ut = geymsla.room(haed.size() + eining.size());
        std::copy(haed.utf16(), haed.utf16() + haed.size(), ut);
        std::copy(eining.utf16(), eining.utf16() + eining.size(), ut + haed.size());
        const TextArena::Text lykill = geymsla.keep(haed.size() + eining.size());
        rod[0] = TextArena::string(lykill);
        tolur.rymi = lykill.view();
    }
    // The cells in loops over their columns, each lambda in one place.
    struct Textadalkur
    {
        int dalkur, svid;
    };
    static constexpr Textadalkur kTextar[] = {{2, 6}, {3, 8}, {4, 9}, {5, 10}, {6, 11}, {11, 13}, {17, 14}};
    for (const Textadalkur &r : kTextar)
        texti(r.dalkur, r.svid);
    struct Maeling
    {
        int dalkur, svid;
        double Einingartolur::*tala; // the figure kept for the floor sums, if any
    };
    static constexpr Maeling kMaelingar[] = {{7, 12, nullptr},
                                             {8, 18, &Einingartolur::flatarmal},
                                             {13, 19, nullptr},
                                             {12, 20, &Einingartolur::utveggir},
                                             {10, 21, &Einingartolur::rummal},
                                             {9, 22, nullptr},
                                             {14, 23, nullptr},
                                             {15, 24, nullptr},
                                             {16, 25, nullptr},
                                             {18, 26, nullptr}};
    for (const Maeling &m : kMaelingar)
        tala(m.dalkur, m.svid, m.tala ? &(tolur.*m.tala) : nullptr);
}

QList<Reitur> notaeiningarrod(const QString &line)
{
    QList<Reitur> rod(18);
    notaeiningarrod(line, rod.data());
    for (Reitur &r : rod) {
        if (r.gildi.isEmpty())
            r.gildi = r.tala.toString();
        r.tala = {};
    }
    return rod;
}

void notaeiningarrod(const QString &line, Reitur *rod)
{
    const Svidalina s(line);
    auto gildi = [&](int dalkur, int svid) { rod[dalkur - 1] = {QString(), false, s.svid(svid)}; };
    auto komma = [&](int dalkur, int svid) { rod[dalkur - 1] = {QString(), true, s.svid(svid)}; };
    rod[0] = {lykill(s), false, {}};
    gildi(2, 6);
    gildi(3, 8);
    gildi(4, 9);
    gildi(5, 10);
    gildi(6, 11);
    komma(7, 12);
    gildi(11, 13);
    gildi(17, 14);
    komma(8, 18);
    komma(13, 19);
    komma(12, 20);
    komma(10, 21);
    komma(9, 22);
    komma(14, 23);
    komma(15, 24);
    komma(16, 25);
    komma(18, 26);
}

QStringList matsgagnarod(const QString &line)
{
    const Svidalina s(line);
    QStringList rod(25);
    rod[0] = lykill(s);
    rod[1] = s[6];
    rod[2] = s[8];
    rod[3] = s[9];
    rod[4] = s[10];
    rod[5] = s[28];
    rod[6] = s[45];
    rod[7] = dagsetningarreitur(s[44]);
    rod[8] = s[16];
    rod[9] = dagsetningarreitur(s[15]);
    rod[10] = s[17];
    for (int i = 0; i < 10; ++i)
        rod[11 + i] = s[29 + i];
    rod[21] = s[43];
    rod[22] = s[40];
    rod[23] = s[41];
    rod[24] = s[42];
    return rod;
}

QStringList skodunarrod(const QString &line, bool bilskur)
{
    const Svidalina s(line);
    QStringList rod(17);
    for (int i = 1; i <= 5; ++i)
        rod[i - 1] = s[i];
    const bool anSkodunar = bilskur ? s[6].startsWith(QLatin1String("&&")) : line.mid(34, 2) == QLatin1String("&&");
    if (anSkodunar)
        return rod;
    rod[5] = bilskur ? s[6] : s[11];
    for (int i = 12; i <= 22; ++i)
        rod[i - 6] = s[i];
    return rod;
}

} // namespace korvall::usageunits
