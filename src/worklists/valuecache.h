#pragma once
// Values kept once per distinct field, for the columns of a long list that repeat a
// few values (municipality, usage, unit, date, codes): a field seen before finds the
// value made from it the first time. Up to a bound of distinct fields; past it
// nothing more is kept and the caller makes the value itself. The table and the
// fields it knows are kept small and apart from the values, so that a look-up stays
// in the cache while the rows stream past.
#include "textarena.h"

#include <QStringView>

#include <cstring>
#include <optional>
#include <vector>

namespace korvall {

class ValueCache
{
public:
    using Text = TextArena::Text;

    explicit ValueCache(size_t limit = 4096) : m_limit(limit) {}

    // The value for field; make turns a field not seen before into its value (kept in
    // an arena that outlives the cache). None when the field is new and the cache full.
    template <typename Make> std::optional<Text> get(QStringView field, Make make)
    {
        // Small whole numbers (codes, counts) are found by their value.
        const int number = smallNumber(field);
        if (number >= 0) {
            if (m_numbers.empty())
                m_numbers.resize(kSmallNumbers);
            Number &n = m_numbers[size_t(number)];
            if (!n.made) {
                n.value = make(field);
                n.made = true;
            }
            return n.value;
        }
        if (m_last >= 0 && same(field, keyOf(m_entries[size_t(m_last)])))
            return m_entries[size_t(m_last)].value;
        if (m_slots.empty())
            m_slots.resize(64);
        const quint32 h = hashOf(field);
        size_t mask = m_slots.size() - 1;
        size_t i = h & mask;
        for (; m_slots[i].index != 0; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (slot.hash == h && same(keyOf(m_entries[slot.index - 1]), field)) {
                m_last = int(slot.index - 1);
                return m_entries[slot.index - 1].value;
            }
        }
        if (m_entries.size() >= m_limit)
            return std::nullopt;
        if ((m_entries.size() + 1) * 2 > m_slots.size()) {
            grow();
            mask = m_slots.size() - 1;
            for (i = h & mask; m_slots[i].index != 0;)
                i = (i + 1) & mask;
        }
        Entry e{m_keys.size(), field.size(), make(field)};
        m_keys.insert(m_keys.end(), field.utf16(), field.utf16() + field.size());
        m_entries.push_back(e);
        m_slots[i] = {h, quint32(m_entries.size())};
        m_last = int(m_entries.size() - 1);
        return e.value;
    }
    // The value is the field itself, kept in arena.
    std::optional<Text> get(TextArena &arena, QStringView field)
    {
        return get(field, [&arena](QStringView v) { return arena.keep(v); });
    }

    // Distinct fields kept (small numbers apart).
    size_t size() const { return m_entries.size(); }

private:
    struct Slot
    {
        quint32 hash = 0;
        quint32 index = 0; // into m_entries, 1-based; 0 = free
    };
    struct Entry
    {
        size_t key; // into m_keys
        qsizetype size;
        Text value;
    };
    struct Number
    {
        Text value;
        bool made = false;
    };
    static constexpr int kSmallNumbers = 1000;

    // The number a field of one to three digits writes as such ("0", "7", "815"), or -1.
    static int smallNumber(QStringView v)
    {
        const qsizetype n = v.size();
        if (n < 1 || n > 3 || (n > 1 && v[0] == u'0'))
            return -1;
        int value = 0;
        for (QChar c : v) {
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c.unicode() - u'0');
        }
        return value;
    }
    QStringView keyOf(const Entry &e) const { return QStringView(m_keys.data() + e.key, e.size); }
    // The fields are short: their first, middle and last four characters make the hash.
    static quint32 hashOf(QStringView v)
    {
        const char16_t *p = v.utf16();
        const qsizetype n = v.size();
        quint64 a = 0, b = 0, c = 0;
        if (n >= 4) {
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + n - 4, 8);
            std::memcpy(&c, p + n / 2 - 2, 8);
        } else {
            for (qsizetype k = 0; k < n; ++k)
                a |= quint64(p[k]) << (16 * k);
        }
        quint64 h = a * 0x9E3779B97F4A7C15ull ^ b * 0xC2B2AE3D27D4EB4Full ^ c * 0x165667B19E3779F9ull ^ quint64(n);
        h ^= h >> 29;
        return quint32(h) ^ quint32(h >> 32);
    }
    static bool same(QStringView a, QStringView b)
    {
        return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16());
    }
    void grow();

    size_t m_limit;
    std::vector<Slot> m_slots;
    std::vector<Entry> m_entries;
    std::vector<char16_t> m_keys;
    std::vector<Number> m_numbers;
    int m_last = -1;
};

} // namespace korvall
