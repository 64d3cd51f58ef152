/*
 * Adds up area, volume and outer walls floor by floor and compares the totals with gross figures.
 * The floors come by two paths: a plain count over a list of rows, and a cache on the grid's model
 * that marks rows unread as the model's signals arrive. When asked for its floors, the cache first
 * tries to redo just the floors of the changed rows, and otherwise counts in full, reading the
 * rows still unread. Both paths must split, stop and add alike, or their sums could differ.
 */
#include "haedasummur.h"

#include "notaeiningar.h"
#include "spreadgridmodel.h"
#include "textutils.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <bit>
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

// Only neighbouring rows are joined: the keys 0101, 0102, 0201, 0103 give three floors, 01, 02 and
// 01 again. A key of blanks after the first row does not end the scan but counts under its own
// blank code.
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

// ---------------------------------------------------------------- kept floor sums

namespace {

// Packs up to two characters and their count into one number, so that rows compare without
// strings: "01" gives 2 << 32 | 0x30 << 16 | 0x31. A key with text never gives 0, the value an
// unread row starts with.
quint64 haedarlykill(QStringView rymi)
{
    const QStringView kodi = rymi.left(2);
    quint64 k = quint64(kodi.size()) << 32;
    for (qsizetype i = 0; i < kodi.size(); ++i)
        k |= quint64(kodi[i].unicode()) << (16 * (1 - i));
    return k;
}

// Undoes haedarlykill; the length from the upper half cuts off the place a one-character code
// leaves unused.
QString haedarkodi(quint64 lykill)
{
    const int lengd = int(lykill >> 32);
    const QChar stafir[2] = {QChar(char16_t((lykill >> 16) & 0xFFFF)), QChar(char16_t(lykill & 0xFFFF))};
    return QString(stafir, lengd);
}

} // namespace

// As a child of the model the object goes when the model goes, so the kept reference stays good.
// No cell is read here: the figures are fetched when haedir first needs them.
Haedasafn::Haedasafn(SpreadGridModel &model, Dalkar dalkar) : QObject(&model), m_model(model), m_dalkar(dalkar)
{
    const auto dalkurInni = [this](int fra, int til) {
        for (int d : {m_dalkar.rymi, m_dalkar.flatarmal, m_dalkar.rummal, m_dalkar.utveggir})
            if (d >= fra && d <= til)
                return true;
        return false;
    };
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this, dalkurInni](const QModelIndex &fra, const QModelIndex &til) {
                // The model counts columns from 0 and the grid from 1, hence the + 1. Rows are
                // passed on unchanged because m_linur counts from 0 as well.
                if (dalkurInni(fra.column() + 1, til.column() + 1))
                    olesnar(fra.row(), til.row());
            });
    connect(&model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int fra, int til) {
        // fra may equal the size, which appends. The shifted rows keep their figures and only the
        // new ones are unread, but the floors' first rows have moved, so the next count is a full
        // one.
        if (fra < 0 || size_t(fra) > m_linur.size())
            return ollOlesin();
        m_linur.insert(m_linur.begin() + fra, size_t(til - fra + 1), Tolur{});
        m_allt = true;
    });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int fra, int til) {
        if (fra < 0 || size_t(til) >= m_linur.size())
            return ollOlesin();
        m_linur.erase(m_linur.begin() + fra, m_linur.begin() + til + 1);
        m_allt = true;
    });
    // After any of these a kept figure may no longer belong to the row or column it was read from,
    // so all are dropped.
    connect(&model, &QAbstractItemModel::modelReset, this, &Haedasafn::ollOlesin);
    connect(&model, &QAbstractItemModel::layoutChanged, this, &Haedasafn::ollOlesin);
    connect(&model, &QAbstractItemModel::rowsMoved, this, &Haedasafn::ollOlesin);
    connect(&model, &QAbstractItemModel::columnsInserted, this, &Haedasafn::ollOlesin);
    connect(&model, &QAbstractItemModel::columnsRemoved, this, &Haedasafn::ollOlesin);
    ollOlesin();
}

Haedasafn &Haedasafn::festa(SpreadGridModel &model, Dalkar dalkar)
{
    if (Haedasafn *safn = af(model)) {
        safn->m_dalkar = dalkar;
        return *safn;
    }
    return *new Haedasafn(model, dalkar);
}

Haedasafn *Haedasafn::af(const SpreadGridModel &model)
{
    return model.findChild<Haedasafn *>(QString(), Qt::FindDirectChildrenOnly);
}

Haedasafn::Tolur Haedasafn::tolur(const Einingarlina &lina)
{
    Tolur t;
    t.haed = haedarlykill(lina.rymi);
    t.flatarmal = einingartala(lina.flatarmal);
    t.rummal = einingartala(lina.rummal);
    t.utveggir = einingartala(lina.utveggir);
    // The two flags differ in reach: an empty key ends the count at any row, a key of blanks only
    // at the first.
    t.tomur = lina.rymi.isEmpty();
    t.audur = lina.rymi.trimmed().isEmpty();
    t.lesin = true;
    return t;
}

void Haedasafn::ollOlesin()
{
    m_linur.assign(size_t(std::max(0, m_model.maxRows())), Tolur{});
    m_allt = true;
}

void Haedasafn::olesnar(int fra, int til)
{
    fra = std::max(fra, 0);
    til = std::min(til, int(m_linur.size()) - 1);
    // Many rows changed at once are counted afresh.
    if (til - fra >= 64 || m_breyttar.size() >= 512)
        m_allt = true;
    // The row keeps its old key, which uppfaera compares with the one read anew. Under m_allt no
    // list is needed, as the full count goes by lesin.
    for (int i = fra; i <= til; ++i) {
        m_linur[size_t(i)].lesin = false;
        if (!m_allt)
            m_breyttar.push_back(i);
    }
}

void Haedasafn::setja(const Einingartolur *linur, int n)
{
    // Every row unread, as ollOlesin leaves them, except those written below: the rows
    // are gone over once.
    m_linur.resize(size_t(std::max(0, m_model.maxRows())));
    // The new keys are not compared with the old ones, so the kept floors cannot be patched and
    // the next haedir counts in full.
    m_allt = true;
    const size_t k = std::min(m_linur.size(), size_t(std::max(0, n)));
    std::fill(m_linur.begin() + qsizetype(k), m_linur.end(), Tolur{});
    for (size_t i = 0; i < k; ++i) {
        const Einingartolur &l = linur[i];
        Tolur &t = m_linur[i];
        // A figure the row's reading left open: the row is read from the grid.
        if (std::isnan(l.flatarmal) || std::isnan(l.rummal) || std::isnan(l.utveggir)) {
            t = Tolur{};
            continue;
        }
        t.haed = haedarlykill(l.rymi);
        t.flatarmal = l.flatarmal;
        t.rummal = l.rummal;
        t.utveggir = l.utveggir;
        t.tomur = l.rymi.isEmpty();
        t.audur = l.rymi.trimmed().isEmpty();
        t.lesin = true;
    }
}

void Haedasafn::lesa(int i)
{
    const int r = i + 1;
    m_linur[size_t(i)] = tolur({m_model.value(m_dalkar.rymi, r), m_model.value(m_dalkar.flatarmal, r),
                                m_model.value(m_dalkar.rummal, r), m_model.value(m_dalkar.utveggir, r)});
}

QList<Haed> Haedasafn::haedir()
{
    // A grid that paints nothing has not reported its changes yet; a count that went
    // astray is started over.
    if (!m_model.redraw() || m_linur.size() != size_t(std::max(0, m_model.maxRows())))
        ollOlesin();
    // When uppfaera gives up, the changed rows it has read stay marked as read, and the full count
    // does not fetch them twice.
    if (!m_allt && uppfaera())
        return m_haedir;
    m_allt = false;
    m_breyttar.clear();
    QList<Haed> haedir;
    m_byrjun.clear();
    const int n = int(m_linur.size());
    quint64 sidasta = 0;
    int i = 0;
    for (; i < n; ++i) {
        if (!m_linur[size_t(i)].lesin)
            lesa(i);
        const Tolur &t = m_linur[size_t(i)];
        if (i == 0 && t.audur)
            break;
        if (t.tomur)
            break;
        if (haedir.isEmpty() || t.haed != sidasta) {
            haedir.append(Haed{haedarkodi(t.haed)});
            m_byrjun.push_back(i);
            sidasta = t.haed;
        }
        Haed &h = haedir.last();
        h.flatarmal += t.flatarmal;
        h.rummal += t.rummal;
        h.utveggir += t.utveggir;
    }
    // i is the row that ended the count, or n; uppfaera leaves changed rows from there on out of
    // the sums.
    m_taldar = haedir.isEmpty() ? 0 : i;
    m_haedir = haedir;
    return haedir;
}

bool Haedasafn::uppfaera()
{
    // Without repeats each changed row is read once, and in sorted order the rows of one floor
    // come together, which the test against sidasta below relies on.
    std::sort(m_breyttar.begin(), m_breyttar.end());
    m_breyttar.erase(std::unique(m_breyttar.begin(), m_breyttar.end()), m_breyttar.end());
    for (const int i : m_breyttar) {
        // This must be a copy, since lesa overwrites the row. A row past the end of the last count
        // may never have been read: its starting values differ from whatever is read now, so it
        // too leads to a full count.
        const Tolur adur = m_linur[size_t(i)];
        lesa(i);
        const Tolur &nu = m_linur[size_t(i)];
        // A key changed: floors may begin, end or part differently.
        if (nu.haed != adur.haed || nu.tomur != adur.tomur || nu.audur != adur.audur)
            return false;
    }
    int sidasta = -1;
    for (const int i : m_breyttar) {
        if (i >= m_taldar)
            break;
        // Finds the last floor that begins at or before row i: with m_byrjun {0, 3, 7} and i = 4,
        // upper_bound gives index 2 and f is 1.
        const int f = int(std::upper_bound(m_byrjun.begin(), m_byrjun.end(), i) - m_byrjun.begin()) - 1;
        if (f == sidasta)
            continue;
        sidasta = f;
        // The floor added up again from its first row, in the order of the full count.
        Haed &h = m_haedir[f];
        h.flatarmal = h.rummal = h.utveggir = 0;
        const int endir = size_t(f + 1) < m_byrjun.size() ? m_byrjun[size_t(f + 1)] : m_taldar;
        for (int r = m_byrjun[size_t(f)]; r < endir; ++r) {
            const Tolur &t = m_linur[size_t(r)];
            h.flatarmal += t.flatarmal;
            h.rummal += t.rummal;
            h.utveggir += t.utveggir;
        }
    }
    m_breyttar.clear();
    return true;
}

QString summugildi(double tala)
{
    // A save changes one floor and the total: the other figures were written before.
    static QHash<quint64, QString> skrifud;
    // Keyed by bit pattern, 0.0 and -0.0 have entries of their own, and a NaN finds its entry
    // again, which comparing doubles would not allow.
    const quint64 bitar = std::bit_cast<quint64>(tala);
    const auto it = skrifud.constFind(bitar);
    if (it != skrifud.constEnd())
        return *it;
    if (skrifud.size() >= 4096)
        skrifud.clear();
    return *skrifud.insert(bitar, QString::number(tala, 'g', 15));
}

QString summutexti(double tala)
{
    QString t = QString::number(tala, 'g', 15);
    // Very large or small totals come with an exponent: 1e15 gives "1e+15", is written again with
    // six decimals and then loses ".000000".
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
        // Units of 100,9 against a gross 100,2 pass, since 100 >= 100; units of 101 against 100,9
        // do not. A gross figure that is no number gives the message whatever the sum, even 0.
        if (b && std::floor(*b) >= std::floor(a.summa))
            continue;
        skilabod << QString::fromUtf8(a.fyrri) + summutexti(a.summa) + QString::fromUtf8(a.seinni) + a.bruttotexti;
    }
    return skilabod;
}

} // namespace korvall::usageunits
