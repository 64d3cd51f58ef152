#pragma once
// The selectable-list record and the keyed collection the group routines hand their
// member and linked parcels back in. Header-only: the subsystem's doors pass the
// collection to callers of other subsystems, which do not link this one.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <utility>
#include <vector>

// One item of a selectable list.
struct clsListi
{
    QString Gildi;         // the value (for parcels: the land number)
    QString key;           // the item's key ("K" and the land number for parcels)
    bool Stadfest = false; // a flag the caller keeps (confirmed)
    QString birt;          // the display text (for parcels: the displayed land number)
};

// The collection key of a parcel: "K" followed by the land number.
inline QString listaLykill(const QString &landnr)
{
    return QLatin1Char('K') + landnr;
}

// A keyed collection of list items: one item per key, kept in the order added.
// Released ("set to nothing") is a state apart from empty: the group routines release
// a caller's collection to say "stop" or "hand nothing back", and a caller may tell
// that from an empty one. Adding to a released collection sets it again.
class ListaSafn
{
public:
    ListaSafn() = default;

    bool isSet() const { return m_set; }
    // No item: empty or released.
    bool isEmpty() const { return m_items.isEmpty(); }
    qsizetype count() const { return m_items.size(); }

    bool contains(const QString &key) const { return m_set && indexOf(key) >= 0; }
    const clsListi *find(const QString &key) const
    {
        const qsizetype i = indexOf(key);
        return i < 0 ? nullptr : &m_items.at(i);
    }
    clsListi *find(const QString &key)
    {
        const qsizetype i = indexOf(key);
        return i < 0 ? nullptr : &m_items[i];
    }

    // Adds the item under the key, at the end. An item already held under the key is
    // kept and the new one dropped (false).
    bool add(const clsListi &item, const QString &key) { return add(clsListi(item), key); }
    bool add(clsListi &&item, const QString &key)
    {
        m_set = true;
        const size_t hash = hashOf(key);
        const size_t slot = slotFor(key, hash);
        if (m_slots[slot] >= 0)
            return false;
        place(slot, hash, std::move(item), key);
        return true;
    }
    // A parcel's item: value the land number, its display text, key "K" + land number.
    bool addParcel(const QString &landnr, const QString &shown = QString())
    {
        clsListi item;
        item.Gildi = landnr;
        item.key = listaLykill(landnr);
        item.birt = shown;
        const QString key = item.key;
        return add(std::move(item), key);
    }
    // The same from views (a reader of a long reply). The key, the value (the key's
    // text after its "K") and the display text are written one after another in a
    // block of characters the collection shares among its parcels, so a parcel costs
    // no allocation of its own; each is a string of its own once changed. The key is
    // looked up as written: a held one leaves its characters unkept.
    bool addParcel(QStringView landnr, QStringView shown)
    {
        if (landnr.isEmpty())
            return addParcel(landnr.toString(), shown.toString());
        // "K", the land number and the display text, each string ending in a NUL as a
        // string's characters do.
        const qsizetype n = 1 + landnr.size() + 1 + shown.size() + 1;
        char16_t *to = m_chars.room(n);
        const QStringView key(to, 1 + landnr.size());
        *to++ = u'K';
        to = std::copy(landnr.utf16(), landnr.utf16() + landnr.size(), to);
        *to++ = u'\0';
        to = std::copy(shown.utf16(), shown.utf16() + shown.size(), to);
        *to = u'\0';
        m_set = true;
        const size_t hash = hashOf(key);
        const size_t slot = slotFor(key, hash);
        if (m_slots[slot] >= 0)
            return false;
        clsListi item;
        item.key = m_chars.text(0, key.size());
        item.Gildi = m_chars.text(1, landnr.size());
        // An empty display text is as the view gives it (null or empty).
        item.birt = shown.isEmpty() ? shown.toString() : m_chars.text(2 + landnr.size(), shown.size());
        m_chars.keep(n);
        const QString keyText = item.key;
        place(slot, hash, std::move(item), keyText);
        return true;
    }
    // Room for n items in all, for a caller that knows about how many come.
    void reserve(qsizetype n)
    {
        m_items.reserve(n);
        m_keys.reserve(n);
        m_hashes.reserve(size_t(n));
        if (size_t(n) * 2 > m_slots.size())
            rehash(size_t(n));
    }

    bool remove(const QString &key)
    {
        const qsizetype at = indexOf(key);
        if (at < 0)
            return false;
        m_items.removeAt(at);
        m_keys.removeAt(at);
        m_hashes.erase(m_hashes.begin() + at);
        rehash(m_hashes.size());
        return true;
    }
    // The first item taken out (the collection must not be empty).
    clsListi takeFirst()
    {
        clsListi first = m_items.constFirst();
        remove(m_keys.constFirst());
        return first;
    }

    // Empty and set.
    void clear()
    {
        drop();
        m_set = true;
    }
    // Set to nothing: no items, and isSet() false until the next add or clear.
    void release()
    {
        drop();
        m_set = false;
    }

    const QList<clsListi> &items() const { return m_items; }
    const clsListi &at(qsizetype i) const { return m_items.at(i); }
    QList<clsListi>::const_iterator begin() const { return m_items.cbegin(); }
    QList<clsListi>::const_iterator end() const { return m_items.cend(); }

    // The key the item at i is held under.
    const QString &keyAt(qsizetype i) const { return m_keys.at(i); }
    // The values (Gildi) in order.
    QStringList values() const
    {
        QStringList out;
        out.reserve(m_items.size());
        for (const clsListi &item : m_items)
            out.append(item.Gildi);
        return out;
    }

private:
    // The characters of parcels added from views: blocks handed out front to back,
    // each shared by the strings made over it and freed with the last of them. A copy
    // of the collection starts a block of its own (the strings it copies keep theirs).
    class Chars
    {
    public:
        Chars() = default;
        Chars(const Chars &) {}
        Chars(Chars &&o) noexcept : m_block(std::move(o.m_block)), m_used(std::exchange(o.m_used, 0)) {}
        Chars &operator=(const Chars &o)
        {
            if (this != &o)
                reset();
            return *this;
        }
        Chars &operator=(Chars &&o) noexcept
        {
            if (this != &o) {
                m_block = std::move(o.m_block);
                m_used = std::exchange(o.m_used, 0);
                o.m_block = QString();
            }
            return *this;
        }
        void reset()
        {
            m_block = QString();
            m_used = 0;
        }

        // Room for n characters after those kept: written there, they are read by
        // text() until keep(n) keeps them.
        char16_t *room(qsizetype n)
        {
            if (m_block.isNull() || m_block.size() - m_used < n) {
                // Sized apart from the strings over it (no reserved capacity), so a
                // string that changes copies only its own characters.
                m_block = QString(std::max<qsizetype>(n, kBlock), Qt::Uninitialized);
                m_used = 0;
            }
            return m_block.data_ptr().data() + m_used;
        }
        void keep(qsizetype n) { m_used += n; }
        // A string over n characters from offset from of the room.
        QString text(qsizetype from, qsizetype n) const
        {
            QString::DataPointer d(m_block.data_ptr());
            d.ptr += m_used + from;
            d.size = n;
            return QString(std::move(d));
        }

    private:
        static constexpr qsizetype kBlock = 4096;
        QString m_block;
        qsizetype m_used = 0;
    };

    static size_t hashOf(QStringView key) { return qHash(key, 0); }

    // The item held under the key, -1 none.
    qsizetype indexOf(QStringView key) const
    {
        return m_slots.empty() ? -1 : m_slots[slotOf(key, hashOf(key))];
    }
    // The slot of the key's item, or the free slot where it would go.
    size_t slotOf(QStringView key, size_t hash) const
    {
        const size_t mask = m_slots.size() - 1;
        size_t at = hash & mask;
        for (; m_slots[at] >= 0; at = (at + 1) & mask) {
            const qsizetype i = m_slots[at];
            if (m_hashes[size_t(i)] == hash && QStringView(m_keys.at(i)) == key)
                break;
        }
        return at;
    }
    // The same with room in the index for one item more.
    size_t slotFor(QStringView key, size_t hash)
    {
        if ((m_hashes.size() + 1) * 2 > m_slots.size())
            rehash(m_hashes.size() + 1);
        return slotOf(key, hash);
    }
    void place(size_t slot, size_t hash, clsListi &&item, const QString &key)
    {
        m_slots[slot] = m_items.size();
        m_hashes.push_back(hash);
        m_items.append(std::move(item));
        m_keys.append(key);
    }
    // The index built anew for at least n items, at most half full.
    void rehash(size_t n)
    {
        size_t size = 16;
        while (size < n * 2)
            size *= 2;
        if (size < m_slots.size())
            size = m_slots.size();
        m_slots.assign(size, -1);
        const size_t mask = size - 1;
        for (size_t i = 0; i < m_hashes.size(); ++i) {
            size_t at = m_hashes[i] & mask;
            while (m_slots[at] >= 0)
                at = (at + 1) & mask;
            m_slots[at] = qsizetype(i);
        }
    }
    void drop()
    {
        m_items.clear();
        m_keys.clear();
        m_hashes = {};
        m_slots = {};
        m_chars.reset();
    }

    QList<clsListi> m_items;
    QStringList m_keys; // the key of each item, in the same order
    // The index of the keys: open addressing, a slot holding an item's place (-1
    // free), the hash of each item's key beside the items.
    std::vector<qsizetype> m_slots;
    std::vector<size_t> m_hashes;
    bool m_set = true;
    Chars m_chars;
};

// True when the collection is set and holds an item under the key.
inline bool ErISafni(const QString &key, const ListaSafn &safn)
{
    return safn.contains(key);
}
