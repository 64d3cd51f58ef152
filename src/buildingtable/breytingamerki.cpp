#include "breytingamerki.h"

#include <algorithm>
#include <optional>

namespace korvall::buildingtable {

void Breytingamerki::merkja(const SpreadGrid *grid, int row, int dalkur)
{
    if (dalkur == 0)
        m_merki.remove({grid, row});
    else
        m_merki.insert({grid, row}, dalkur);
}

int Breytingamerki::dalkur(const SpreadGrid *grid, int row) const
{
    return m_merki.value({grid, row}, 0);
}

QList<int> Breytingamerki::radir(const SpreadGrid *grid) const
{
    QList<int> out;
    for (auto it = m_merki.cbegin(); it != m_merki.cend(); ++it)
        if (it.key().first == grid)
            out << it.key().second;
    for (const auto &[g, r] : m_hafnad)
        if (g == grid && !out.contains(r))
            out << r;
    std::sort(out.begin(), out.end());
    return out;
}

void Breytingamerki::refused(const SpreadGrid *grid, int row)
{
    m_hafnad.insert({grid, row});
}

void Breytingamerki::stored(const SpreadGrid *grid, int row)
{
    m_hafnad.remove({grid, row});
}

void Breytingamerki::rodEydd(const SpreadGrid *grid, int row)
{
    // A key of the grid at or below the row taken out: gone, or one row up.
    const auto eftir = [grid, row](const QPair<const SpreadGrid *, int> &k) -> std::optional<QPair<const SpreadGrid *, int>> {
        if (k.first != grid || k.second < row)
            return k;
        if (k.second > row)
            return QPair<const SpreadGrid *, int>{k.first, k.second - 1};
        return std::nullopt;
    };
    QHash<QPair<const SpreadGrid *, int>, int> merki;
    for (auto it = m_merki.cbegin(); it != m_merki.cend(); ++it)
        if (const auto k = eftir(it.key()))
            merki.insert(*k, it.value());
    m_merki.swap(merki);
    QSet<QPair<const SpreadGrid *, int>> hafnad;
    for (const auto &k : std::as_const(m_hafnad))
        if (const auto nyr = eftir(k))
            hafnad.insert(*nyr);
    m_hafnad.swap(hafnad);
}

void Breytingamerki::hreinsa(const SpreadGrid *grid)
{
    m_merki.removeIf([grid](const auto &it) { return it.key().first == grid; });
    m_hafnad.removeIf([grid](const auto &key) { return key.first == grid; });
    if (m_haldid == grid)
        m_haldid = nullptr;
}

void Breytingamerki::hreinsaAllt()
{
    m_merki.clear();
    m_hafnad.clear();
    m_haldid = nullptr;
}

void Breytingamerki::setjaHaldid(SpreadGrid *grid, bool haldid)
{
    if (haldid)
        m_haldid = grid;
    else if (m_haldid == grid)
        m_haldid = nullptr;
}

} // namespace korvall::buildingtable
