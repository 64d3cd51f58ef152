#pragma once
// The selectable-list record and the keyed collection the group routines hand their
// member and linked parcels back in. Header-only: the subsystem's doors pass the
// collection to callers of other subsystems, which do not link this one.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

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

    bool contains(const QString &key) const { return m_set && m_index.contains(key); }
    const clsListi *find(const QString &key) const
    {
        const auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_items.at(*it);
    }
    clsListi *find(const QString &key)
    {
        const auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_items[*it];
    }

    // Adds the item under the key, at the end. An item already held under the key is
    // kept and the new one dropped (false).
    bool add(const clsListi &item, const QString &key) { return add(clsListi(item), key); }
    bool add(clsListi &&item, const QString &key)
    {
        m_set = true;
        // One look-up: a key not held yet comes in with the hash's size as it grows.
        const qsizetype before = m_index.size();
        qsizetype &at = m_index[key];
        if (m_index.size() == before)
            return false;
        at = m_items.size();
        m_items.append(std::move(item));
        m_keys.append(key);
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
    // The same from views (a reader of a long reply): the value is the key's text after
    // its "K", sharing the key's characters (a string of its own once changed), so a
    // parcel costs the key and the display text.
    bool addParcel(QStringView landnr, QStringView shown)
    {
        if (landnr.isEmpty())
            return addParcel(landnr.toString(), shown.toString());
        clsListi item;
        item.key.reserve(landnr.size() + 1);
        item.key.append(QLatin1Char('K'));
        item.key.append(landnr);
        QString::DataPointer value(item.key.data_ptr());
        value.ptr += 1;
        value.size -= 1;
        item.Gildi = QString(std::move(value));
        item.birt = shown.toString();
        const QString key = item.key;
        return add(std::move(item), key);
    }
    // Room for n items in all, for a caller that knows about how many come.
    void reserve(qsizetype n)
    {
        m_items.reserve(n);
        m_keys.reserve(n);
        m_index.reserve(n);
    }

    bool remove(const QString &key)
    {
        const auto it = m_index.constFind(key);
        if (it == m_index.cend())
            return false;
        const qsizetype at = *it;
        m_items.removeAt(at);
        m_keys.removeAt(at);
        m_index.erase(it);
        for (auto i = m_index.begin(); i != m_index.end(); ++i)
            if (*i > at)
                --*i;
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
        m_items.clear();
        m_keys.clear();
        m_index.clear();
        m_set = true;
    }
    // Set to nothing: no items, and isSet() false until the next add or clear.
    void release()
    {
        m_items.clear();
        m_keys.clear();
        m_index.clear();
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
    QList<clsListi> m_items;
    QStringList m_keys; // the key of each item, in the same order
    QHash<QString, qsizetype> m_index;
    bool m_set = true;
};

// True when the collection is set and holds an item under the key.
inline bool ErISafni(const QString &key, const ListaSafn &safn)
{
    return safn.contains(key);
}
