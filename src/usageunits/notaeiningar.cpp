#include "notaeiningar.h"

#include "textutils.h"

#include <QByteArrayView>
#include <cmath>

namespace korvall::usageunits {

Svidalina::Svidalina(const QString &line) : m_lina(line)
{
    const QStringView v(m_lina);
    qsizetype upphaf = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u';') {
            m_svid.append(v.sliced(upphaf, i - upphaf));
            upphaf = i + 1;
        }
    }
    m_svid.append(v.sliced(upphaf));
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
    return m_svid.at(n - 1).trimmed();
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
    texti = texti.trimmed();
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
    qsizetype m = 0;
    const bool neikvaett = upphaf == 1 && !(heilEnd - i == 1 && texti[i] == u'0' && brotEnd <= heilEnd);
    if (neikvaett)
        ut[m++] = u'-';
    for (qsizetype k = i; k < heilEnd; ++k)
        ut[m++] = texti[k].unicode();
    if (brotEnd > heilEnd) {
        ut[m++] = u'.';
        for (qsizetype k = punktur + 1; k < brotEnd; ++k)
            ut[m++] = texti[k].unicode();
    }
    double v = 0;
    if (!lesaEinfaldaTolu(QStringView(ut, m), &v) || v < lagmark || v > hamark)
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
