#include "notaeiningar.h"

#include "textarena.h"
#include "textutils.h"

#include <QByteArrayView>
#include <algorithm>
#include <cmath>

namespace korvall::usageunits {

namespace {

// Trimmed as QStringView::trimmed() trims, without the call for the usual field that
// has nothing to trim.
QStringView snyrt(QStringView v)
{
    if (v.isEmpty() || (!v.front().isSpace() && !v.back().isSpace()))
        return v;
    return v.trimmed();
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
    return snyrt(m_svid.at(n - 1));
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

qsizetype einfaldTala(QStringView texti, int aukastafir, double lagmark, double hamark, char16_t *ut)
{
    texti = snyrt(texti);
    const qsizetype n = texti.size();
    if (n == 0)
        return -1;
    qsizetype i = texti[0] == u'-' ? 1 : 0;
    const qsizetype upphaf = i;
    qsizetype punktur = -1;
    for (qsizetype k = i; k < n; ++k) {
        const QChar c = texti[k];
        if (c == u'.' || c == u',') {
            if (punktur >= 0 || k == upphaf || k + 1 == n)
                return -1;
            punktur = k;
        } else if (c < u'0' || c > u'9') {
            return -1;
        }
    }
    if (upphaf == n || (punktur >= 0 && n - punktur - 1 > aukastafir))
        return -1;
    // Whole part without leading zeros, fraction without trailing ones.
    const qsizetype heilEnd = punktur >= 0 ? punktur : n;
    while (i + 1 < heilEnd && texti[i] == u'0')
        ++i;
    qsizetype brotEnd = n;
    if (punktur >= 0) {
        while (brotEnd > punktur + 1 && texti[brotEnd - 1] == u'0')
            --brotEnd;
        if (brotEnd == punktur + 1)
            brotEnd = punktur;
    }
    const bool neikvaett = upphaf == 1 && !(heilEnd - i == 1 && texti[i] == u'0' && brotEnd <= heilEnd);
    // The text written is read back as lesaEinfaldaTolu reads it, which takes no more
    // than 18 characters.
    const qsizetype lengd = (neikvaett ? 1 : 0) + (heilEnd - i) + (brotEnd > heilEnd ? brotEnd - punktur : 0);
    if (lengd > 18)
        return -1;
    qsizetype m = 0;
    qint64 heil = 0;
    qint64 brot = 0;
    qint64 deilir = 1;
    if (neikvaett)
        ut[m++] = u'-';
    for (qsizetype k = i; k < heilEnd; ++k) {
        const char16_t c = texti[k].unicode();
        ut[m++] = c;
        heil = heil * 10 + (c - u'0');
    }
    if (brotEnd > heilEnd) {
        ut[m++] = u'.';
        for (qsizetype k = punktur + 1; k < brotEnd; ++k) {
            const char16_t c = texti[k].unicode();
            ut[m++] = c;
            brot = brot * 10 + (c - u'0');
            deilir *= 10;
        }
    }
    const double v = double(heil) + double(brot) / double(deilir);
    const double tala = neikvaett ? -v : v;
    if (tala < lagmark || tala > hamark)
        return -1;
    return m;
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

void notaeiningarrod(const QString &line, const CellFormat *snid, TextArena &geymsla, QString *rod)
{
    const Svidalina s(line);
    const auto texti = [&](int dalkur, int svid) { rod[dalkur - 1] = TextArena::string(geymsla.keep(s.svid(svid))); };
    const auto tala = [&](int dalkur, int svid) {
        const QStringView t = s.svid(svid);
        if (t.isEmpty())
            return;
        const CellFormat &f = snid[dalkur - 1];
        char16_t *ut = geymsla.room(t.size() + 1);
        const qsizetype m = einfaldTala(t, f.decimals, f.minimum, f.maximum, ut);
        if (m >= 0) {
            rod[dalkur - 1] = TextArena::string(geymsla.keep(m));
            return;
        }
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
            return;
        }
        const QString synd = BreytaPunktiIKommu(t.toString());
        QString gildi;
        rod[dalkur - 1] = cell::parseInput(f, synd, &gildi) ? gildi : synd;
    };
    // Floor and unit run together.
    const QStringView haed = s.svid(3), eining = s.svid(4);
    if (haed.size() + eining.size() > 0) {
        char16_t *ut = geymsla.room(haed.size() + eining.size());
        std::copy(haed.utf16(), haed.utf16() + haed.size(), ut);
        std::copy(eining.utf16(), eining.utf16() + eining.size(), ut + haed.size());
        rod[0] = TextArena::string(geymsla.keep(haed.size() + eining.size()));
    }
    texti(2, 6);
    texti(3, 8);
    texti(4, 9);
    texti(5, 10);
    texti(6, 11);
    tala(7, 12);
    texti(11, 13);
    texti(17, 14);
    tala(8, 18);
    tala(13, 19);
    tala(12, 20);
    tala(10, 21);
    tala(9, 22);
    tala(14, 23);
    tala(15, 24);
    tala(16, 25);
    tala(18, 26);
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
    rod[0] = {lykill(s), false};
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
