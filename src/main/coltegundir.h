#pragma once
// A keyed list of clsTegundir that keeps the order of addition.
#include "clstegundir.h"

#include <QHash>
#include <QList>
#include <QString>

class colTegundir
{
public:
    // Appends an item (under key when the key is not empty). Nothing is added, and the
    // result is null, when the key is already in the list.
    const clsTegundir *Add(const QString &tegund, const QString &gildi, const QString &key);
    // The item at position (from 1) or under key; throws std::out_of_range when missing.
    const clsTegundir &Item(int position) const;
    const clsTegundir &Item(const QString &key) const;
    const QList<clsTegundir> &allt() const { return m_items; }
    // True when some item's Tegund equals tegund exactly.
    bool ErTil(const QString &tegund) const;
    int count() const { return int(m_items.size()); }
    void Remove(int position);
    void Remove(const QString &key);

private:
    QList<clsTegundir> m_items;
    QList<QString> m_keys; // key of each item, empty when it has none
};
