/*
 * Keeps clsTegundir items in order of addition, in two parallel lists where one index means the
 * same entry in both. A change to one list must be made to the other, or keys would lead to the
 * wrong items. Callers count positions from 1, the lists from 0.
 */
#include "coltegundir.h"

#include <stdexcept>

const clsTegundir *colTegundir::Add(const QString &tegund, const QString &gildi, const QString &key)
{
    // Empty keys are not compared, so many items can go without one.
    if (!key.isEmpty() && m_keys.contains(key))
        return nullptr;
    clsTegundir item;
    item.setTegund(tegund);
    item.setGildi(gildi);
    m_items.append(item);
    m_keys.append(key);
    // Points into the list's own storage, so a later Add or Remove may leave it dangling.
    return &m_items.last();
}

const clsTegundir &colTegundir::Item(int position) const
{
    if (position < 1 || position > m_items.size())
        throw std::out_of_range("colTegundir: no item at that position");
    return m_items.at(position - 1);
}

const clsTegundir &colTegundir::Item(const QString &key) const
{
    // An empty key would match the first item that has none, so it counts as missing.
    const qsizetype i = key.isEmpty() ? -1 : m_keys.indexOf(key);
    if (i < 0)
        throw std::out_of_range("colTegundir: no item under that key");
    return m_items.at(i);
}

bool colTegundir::ErTil(const QString &tegund) const
{
    for (const clsTegundir &item : m_items) {
        if (item.Tegund() == tegund)
            return true;
    }
    return false;
}

void colTegundir::Remove(int position)
{
    if (position < 1 || position > m_items.size())
        throw std::out_of_range("colTegundir: no item at that position");
    m_items.removeAt(position - 1);
    m_keys.removeAt(position - 1);
}

void colTegundir::Remove(const QString &key)
{
    const qsizetype i = key.isEmpty() ? -1 : m_keys.indexOf(key);
    if (i < 0)
        throw std::out_of_range("colTegundir: no item under that key");
    m_items.removeAt(i);
    m_keys.removeAt(i);
}
