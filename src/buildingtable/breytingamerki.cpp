/*
 * Keeps two hashes keyed by grid pointer and row number, one for the changed column and one for
 * the words of a refusal. They are independent: merkja leaves a refusal standing and stored()
 * drops only the refusal, so a row leaves radir only when both are gone. Rows are known by number
 * alone, so a removed row must be told to rodEydd, or later entries point at the wrong rows.
 */
#include "breytingamerki.h"

#include <algorithm>
#include <optional>

namespace korvall::buildingtable {

void Breytingamerki::merkja(const SpreadGrid *grid, int row, int dalkur)
{
    // A 0 is never kept as a value, because radir lists keys without looking at what they hold.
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
    // A row in both hashes is listed once; QHash has no order, hence the sort.
    for (auto it = m_hafnad.cbegin(); it != m_hafnad.cend(); ++it)
        if (it.key().first == grid && !out.contains(it.key().second))
            out << it.key().second;
    std::sort(out.begin(), out.end());
    return out;
}

void Breytingamerki::refused(const SpreadGrid *grid, int row, const QString &words)
{
    m_hafnad.insert({grid, row}, words);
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
    // Built into a fresh hash, since moving keys in place could overwrite a neighbour not yet
    // moved. With row 3 taken out, entries at 2, 3 and 5 become 2 and 4.
    QHash<QPair<const SpreadGrid *, int>, int> merki;
    for (auto it = m_merki.cbegin(); it != m_merki.cend(); ++it)
        if (const auto k = eftir(it.key()))
            merki.insert(*k, it.value());
    m_merki.swap(merki);
    QHash<QPair<const SpreadGrid *, int>, QString> hafnad;
    for (auto it = m_hafnad.cbegin(); it != m_hafnad.cend(); ++it)
        if (const auto nyr = eftir(it.key()))
            hafnad.insert(*nyr, it.value());
    m_hafnad.swap(hafnad);
}

void Breytingamerki::hreinsa(const SpreadGrid *grid)
{
    m_merki.removeIf([grid](const auto &it) { return it.key().first == grid; });
    m_hafnad.removeIf([grid](const auto &it) { return it.key().first == grid; });
}

void Breytingamerki::hreinsaAllt()
{
    m_merki.clear();
    m_hafnad.clear();
}

} // namespace korvall::buildingtable
