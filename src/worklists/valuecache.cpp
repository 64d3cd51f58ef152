/*
 * Doubles the look-up table, 64 slots to 128, and places the used ones anew; a power of two keeps
 * the mask valid.
 */
#include "valuecache.h"

namespace korvall {

void ValueCache::grow()
{
    std::vector<Slot> table(m_slots.size() * 2);
    const size_t mask = table.size() - 1;
    for (const Slot &s : m_slots)
        if (s.index != 0) {
            size_t i = s.hash & mask;
            while (table[i].index != 0)
                i = (i + 1) & mask;
            table[i] = s;
        }
    m_slots.swap(table);
}

} // namespace korvall
