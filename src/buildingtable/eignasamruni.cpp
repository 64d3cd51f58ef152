#include "eignasamruni.h"

#include "toflulinur.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace korvall::buildingtable {

namespace {

// The room between two rows' place marks at the start: twenty halvings of it before the
// marks are laid out again.
constexpr int kBil = 20;

quint64 stafur(QStringView s, qsizetype i)
{
    // 0 for a missing character, so that a shorter text sorts first as text compares.
    return i < s.size() ? std::min<quint64>(quint64(s.at(i).unicode()) + 1, 0xFFFF) : 0;
}

} // namespace

quint64 Eignasamruni::lykillAf(QStringView eign)
{
    const QStringView fremst = eign.left(2);
    const QStringView aftast = eign.right(2);
    return (stafur(fremst, 0) << 48) | (stafur(fremst, 1) << 32) | (stafur(aftast, 0) << 16) | stafur(aftast, 1);
}

Eignasamruni::Eignasamruni(EignaTafla &tafla) : m_tafla(tafla) {}

void Eignasamruni::byggjaVisi()
{
    EignaTafla &tafla = m_tafla;
    m_iRod = -1;
    const int n = tafla.fjoldiRada();
    m_rod.reserve(size_t(n) + 64);
    m_poll.reserve(size_t(n) + 64);
    m_hamark.reserve(size_t(n) + 64);
    size_t staerd = 64;
    while (staerd < 4 * (size_t(n) + 1))
        staerd *= 2;
    stillaKoda(staerd);
    m_fyrstiTomur = n;
    quint64 hamark = 0;
    for (int i = 0; i < n; ++i) {
        Rod r;
        r.eign = tafla.eign(i + 1);
        // A string keeps its characters where they are as it moves into the pool.
        r.snyrt = snyrta(QStringView(r.eign));
        r.lykill = lykillAf(r.eign);
        r.merki = quint64(i + 1) << kBil;
        hamark = std::max(hamark, r.lykill);
        if (r.snyrt.isEmpty() && m_fyrstiTomur == n)
            m_fyrstiTomur = i;
        m_poll.push_back(std::move(r));
        m_hamark.push_back(hamark);
        m_rod.push_back(i);
        skraKoda(i);
    }
}

quint64 Eignasamruni::kodaHash(QStringView snyrt)
{
    // The codes are a few characters: a multiply for each, mixed at the end.
    quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(snyrt.size());
    for (const QChar c : snyrt)
        h = (h ^ c.unicode()) * 0x100000001B3ull;
    return h ^ (h >> 29);
}

void Eignasamruni::stillaKoda(size_t staerd)
{
    std::vector<Kodaholf> gamlar(staerd, Kodaholf{0, kLaus});
    gamlar.swap(m_kodar);
    m_kodarNotud = 0;
    for (const Kodaholf &h : gamlar)
        if (h.id >= 0)
            skraKoda(h.id);
}

void Eignasamruni::skraKoda(int id)
{
    const QStringView snyrt = m_poll[size_t(id)].snyrt;
    if (snyrt.isEmpty())
        return;
    // At most half the slots taken, so that a search soon meets a free one.
    if (2 * (m_kodarNotud + 1) > m_kodar.size()) {
        size_t staerd = 64;
        while (staerd < 4 * (m_poll.size() + 1))
            staerd *= 2;
        stillaKoda(staerd);
    }
    const quint64 h = kodaHash(snyrt);
    const size_t maski = m_kodar.size() - 1;
    for (size_t i = size_t(h) & maski;; i = (i + 1) & maski) {
        if (m_kodar[i].id == kLaus) {
            ++m_kodarNotud;
            m_kodar[i] = Kodaholf{quint32(h >> 32), id};
            return;
        }
    }
}

void Eignasamruni::afskraKoda(int id)
{
    const QStringView snyrt = m_poll[size_t(id)].snyrt;
    if (snyrt.isEmpty() || m_kodar.empty())
        return;
    const size_t maski = m_kodar.size() - 1;
    for (size_t i = size_t(kodaHash(snyrt)) & maski; m_kodar[i].id != kLaus; i = (i + 1) & maski) {
        if (m_kodar[i].id == id) {
            m_kodar[i].id = kFarinn;
            return;
        }
    }
}

int Eignasamruni::fyrstaMedKoda(QStringView snyrt, quint64 fyrst) const
{
    if (m_kodar.empty())
        return -1;
    const quint64 h = kodaHash(snyrt);
    const quint32 fingur = quint32(h >> 32);
    const size_t maski = m_kodar.size() - 1;
    int fyrsti = -1;
    for (size_t i = size_t(h) & maski; m_kodar[i].id != kLaus; i = (i + 1) & maski) {
        const Kodaholf &k = m_kodar[i];
        if (k.id < 0 || k.fingur != fingur)
            continue;
        const Rod &r = m_poll[size_t(k.id)];
        if (r.merki < fyrst && r.snyrt == snyrt) {
            fyrst = r.merki;
            fyrsti = k.id;
        }
    }
    return fyrsti;
}

int Eignasamruni::stadur(int id, int visir) const
{
    const quint64 merki = m_poll[size_t(id)].merki;
    return leita(visir, [this, merki](int i) { return rod(i).merki >= merki; });
}

void Eignasamruni::endurmerkja()
{
    for (int i = 0; i < fjoldi(); ++i)
        rod(i).merki = quint64(i + 1) << kBil;
}

int Eignasamruni::stodvun(QStringView snyrt, quint64 lykill)
{
    // The first empty row, and the first row that sorts after the unit: units mostly
    // come in order, so the search starts where the last one stopped.
    const int eftir = leita(m_visir, [this, lykill](int i) { return m_hamark[size_t(i)] > lykill; });
    int stopp = std::min(std::min(m_fyrstiTomur, fjoldi()), eftir);
    // The first row with the same code, when it comes before those. An empty code's
    // first row is the first empty row.
    if (!snyrt.isEmpty()) {
        const int fyrsti = fyrstaMedKoda(snyrt, stopp < fjoldi() ? rod(stopp).merki : ~quint64(0));
        if (fyrsti >= 0)
            stopp = stadur(fyrsti, stopp);
    }
    m_visir = stopp;
    return stopp;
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
    if (snyrta(QStringView(eign)) != r.snyrt) {
        afskraKoda(id);
        r.eign = eign;
        r.snyrt = snyrta(QStringView(r.eign));
        skraKoda(id);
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
    Rod r;
    r.eign = eign;
    r.snyrt = snyrta(QStringView(r.eign));
    r.lykill = lykillAf(r.eign);
    // A place mark between the rows on either side.
    const auto bil = [this, i] {
        const quint64 fyrir = i > 0 ? rod(i - 1).merki : 0;
        const quint64 eftir = i < fjoldi() ? rod(i).merki : fyrir + (quint64(2) << kBil);
        return std::pair(fyrir, eftir);
    };
    auto [fyrir, eftir] = bil();
    if (eftir - fyrir < 2) {
        endurmerkja();
        std::tie(fyrir, eftir) = bil();
    }
    r.merki = fyrir + (eftir - fyrir) / 2;
    m_poll.push_back(std::move(r));
    m_rod.insert(m_rod.begin() + i, id);
    skraKoda(id);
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
    baeta(holf);
}

void Eignasamruni::takaVid(std::span<QString> holf)
{
    baeta(holf);
}

template <typename Holf>
bool Eignasamruni::iRod(Holf holf, QStringView eign, quint64 lykill)
{
    if (eign.isEmpty() || eign.front() == u' ' || eign.back() == u' ')
        return false;
    int i = m_iRod;
    if (lykill <= m_sidastiLykill) {
        // Only the last row in order can stop a unit that does not sort above it: by
        // matching it (the rows before sort below it, so none matches).
        if (lykill < m_sidastiLykill || m_tafla.eignSyn(i) != eign)
            return false;
        skrifa(i, holf);
        if (m_tafla.eignSyn(i) != eign)
            byggjaVisi();
        return true;
    }
    const int n = m_tafla.fjoldiRada();
    for (;; ++i) {
        if (i == n) {
            m_tafla.skjotaInn(i + 1);
            lima(i + 1, holf);
            break;
        }
        const QStringView t = m_tafla.eignSyn(i + 1);
        const QStringView snyrt = snyrta(t);
        if (snyrt == eign) {
            skrifa(i + 1, holf);
            break;
        }
        const quint64 k = lykillAf(t);
        if (k > lykill) {
            m_tafla.skjotaInn(i + 1);
            lima(i + 1, holf);
            break;
        }
        if (snyrt.isEmpty()) {
            lima(i + 1, holf);
            break;
        }
        // The scan passes the row: it stays in order only with a clean code whose key
        // is between the last one's and the unit's.
        if (snyrt.size() != t.size() || k <= m_sidastiLykill || k == lykill)
            return false;
        m_sidastiLykill = k;
        m_iRod = i + 1;
    }
    m_iRod = i + 1;
    m_sidastiLykill = lykill;
    // The row took the unit's code, as a table writes it.
    if (m_tafla.eignSyn(i + 1) != eign)
        byggjaVisi();
    return true;
}

template <typename Holf>
void Eignasamruni::baeta(Holf holf)
{
    const QStringView eign = holf.size() > 2 ? QStringView(holf[2]) : QStringView();
    const quint64 lykill = lykillAf(eign);
    if (m_iRod >= 0) {
        if (iRod(holf, eign, lykill))
            return;
        byggjaVisi();
    }
    const QStringView snyrt = snyrta(eign);
    const int i = stodvun(snyrt, lykill);

    if (i >= fjoldi()) {
        // Past the last row: the unit takes a new last row.
        m_tafla.skjotaInn(i + 1);
        lima(i + 1, holf);
        settuInn(i, m_tafla.eign(i + 1));
        return;
    }
    const Rod &r = rod(i);
    if (r.snyrt == snyrt) {
        skrifa(i + 1, holf);
        skraRod(i, m_tafla.eign(i + 1));
    } else if (r.lykill > lykill) {
        m_tafla.skjotaInn(i + 1);
        lima(i + 1, holf);
        settuInn(i, m_tafla.eign(i + 1));
    } else {
        // The first empty row.
        lima(i + 1, holf);
        skraRod(i, m_tafla.eign(i + 1));
    }
}

} // namespace korvall::buildingtable
