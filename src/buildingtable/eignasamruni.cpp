#include "eignasamruni.h"

#include "toflulinur.h"

#include <algorithm>

namespace korvall::buildingtable {

namespace {

quint64 stafur(QStringView s, qsizetype i)
{
    // 0 for a missing character, so that a shorter text sorts first as text compares.
    return i < s.size() ? std::min<quint64>(quint64(s.at(i).unicode()) + 1, 0xFFFF) : 0;
}

} // namespace

quint64 Eignasamruni::lykillAf(const QString &eign)
{
    const QStringView fremst = QStringView(eign).left(2);
    const QStringView aftast = QStringView(eign).right(2);
    return (stafur(fremst, 0) << 48) | (stafur(fremst, 1) << 32) | (stafur(aftast, 0) << 16) | stafur(aftast, 1);
}

Eignasamruni::Eignasamruni(EignaTafla &tafla) : m_tafla(tafla)
{
    const int n = tafla.fjoldiRada();
    for (auto *v : {&m_rod, &m_stadur})
        v->reserve(size_t(n) + 64);
    m_poll.reserve(size_t(n) + 64);
    m_hamark.reserve(size_t(n) + 64);
    m_kodar.reserve(n);
    m_fyrstiTomur = n;
    quint64 hamark = 0;
    for (int i = 0; i < n; ++i) {
        const QString eign = tafla.eign(i + 1);
        Rod r{snyrta(eign), lykillAf(eign)};
        hamark = std::max(hamark, r.lykill);
        if (r.snyrt.isEmpty() && m_fyrstiTomur == n)
            m_fyrstiTomur = i;
        m_kodar[r.snyrt].append(i);
        m_poll.push_back(std::move(r));
        m_hamark.push_back(hamark);
        m_rod.push_back(i);
        m_stadur.push_back(i);
    }
}

int Eignasamruni::stodvun(const QString &snyrt, quint64 lykill) const
{
    int stopp = m_fyrstiTomur;
    // The first row that sorts after the unit.
    const auto fyrir = std::upper_bound(m_hamark.begin(), m_hamark.end(), lykill);
    stopp = std::min(stopp, int(fyrir - m_hamark.begin()));
    // The first row with the same code.
    const auto kodi = m_kodar.constFind(snyrt);
    if (kodi != m_kodar.constEnd())
        for (int id : *kodi)
            stopp = std::min(stopp, m_stadur[size_t(id)]);
    return std::min(stopp, fjoldi());
}

void Eignasamruni::reiknaHamark(int fra)
{
    const int n = fjoldi();
    for (int i = fra; i < n; ++i) {
        const quint64 nytt = std::max(i > 0 ? m_hamark[size_t(i - 1)] : 0, rod(i).lykill);
        // Past the changed row, an unchanged maximum leaves all the later ones as they are.
        if (i > fra && nytt == m_hamark[size_t(i)])
            break;
        m_hamark[size_t(i)] = nytt;
    }
}

void Eignasamruni::finnaTomanFra(int fra)
{
    const int n = fjoldi();
    int i = fra;
    while (i < n && !rod(i).snyrt.isEmpty())
        ++i;
    m_fyrstiTomur = i;
}

void Eignasamruni::skraRod(int i, const QString &eign)
{
    const int id = m_rod[size_t(i)];
    Rod &r = m_poll[size_t(id)];
    const QString snyrt = snyrta(eign);
    if (snyrt != r.snyrt) {
        auto kodi = m_kodar.find(r.snyrt);
        if (kodi != m_kodar.end()) {
            kodi->removeOne(id);
            if (kodi->isEmpty())
                m_kodar.erase(kodi);
        }
        r.snyrt = snyrt;
        m_kodar[r.snyrt].append(id);
    }
    const quint64 lykill = lykillAf(eign);
    if (lykill != r.lykill) {
        r.lykill = lykill;
        reiknaHamark(i);
    }
    if (r.snyrt.isEmpty())
        m_fyrstiTomur = std::min(m_fyrstiTomur, i);
    else if (i == m_fyrstiTomur)
        finnaTomanFra(i + 1);
}

void Eignasamruni::settuInn(int i, const QString &eign)
{
    const int id = int(m_poll.size());
    m_poll.push_back(Rod{snyrta(eign), lykillAf(eign)});
    m_rod.insert(m_rod.begin() + i, id);
    m_stadur.push_back(i);
    // The rows below move down one place.
    for (size_t k = size_t(i) + 1; k < m_rod.size(); ++k)
        ++m_stadur[size_t(m_rod[k])];
    m_kodar[m_poll.back().snyrt].append(id);
    m_hamark.insert(m_hamark.begin() + i, 0);
    reiknaHamark(i);
    if (m_fyrstiTomur >= i)
        ++m_fyrstiTomur;
    if (m_poll[size_t(id)].snyrt.isEmpty())
        m_fyrstiTomur = std::min(m_fyrstiTomur, i);
}

void Eignasamruni::baetaVid(QString lina)
{
    const qsizetype cr = lina.indexOf(u'\r');
    if (cr >= 0)
        lina[cr] = u'\t';
    const QStringList holf = lina.split(u'\t');
    baetaVid(std::span<const QString>(holf.constData(), size_t(holf.size())));
}

void Eignasamruni::baetaVid(std::span<const QString> holf)
{
    const QString eign = holf.size() > 2 ? holf[2] : QString();
    const QString snyrt = snyrta(eign);
    const quint64 lykill = lykillAf(eign);
    const int i = stodvun(snyrt, lykill);

    if (i >= fjoldi()) {
        // Past the last row: the unit takes a new last row.
        m_tafla.skjotaInn(i + 1);
        m_tafla.lima(i + 1, holf);
        settuInn(i, m_tafla.eign(i + 1));
        return;
    }
    const Rod &r = rod(i);
    if (r.snyrt == snyrt) {
        m_tafla.skrifaAudkenni(i + 1, holf);
        skraRod(i, m_tafla.eign(i + 1));
    } else if (r.lykill > lykill) {
        m_tafla.skjotaInn(i + 1);
        m_tafla.lima(i + 1, holf);
        settuInn(i, m_tafla.eign(i + 1));
    } else {
        // The first empty row.
        m_tafla.lima(i + 1, holf);
        skraRod(i, m_tafla.eign(i + 1));
    }
}

} // namespace korvall::buildingtable
