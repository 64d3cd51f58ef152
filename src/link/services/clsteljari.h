#pragma once
// The tally entry and its keyed collection: the deliveries list's outputs count
// deliveries with it, the query printout adds up its totalled columns with it.
// Header-only, for any subsystem.
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// One tally: five text fields and no operations.
struct clsTeljari
{
    QString notandi; // user
    QString Nafn;    // display name
    QString Gildi;   // the count or running total, as text
    QString key;     // the group counted
    QString SubKey;  // the sub-group
};

namespace korvall {

// Tallies, one per key (key, trimmed SubKey and notandi joined without separator),
// kept in the order of first addition.
class TeljaraSafn
{
public:
    static QString lykill(const clsTeljari &t) { return t.key + t.SubKey.trimmed() + t.notandi; }

    qsizetype count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QList<clsTeljari> &items() const { return m_items; }
    void clear()
    {
        m_items.clear();
        m_index.clear();
    }

    const clsTeljari *find(const QString &lykill) const
    {
        const auto it = m_index.constFind(lykill);
        return it == m_index.cend() ? nullptr : &m_items.at(*it);
    }
    clsTeljari *find(const QString &lykill)
    {
        const auto it = m_index.constFind(lykill);
        return it == m_index.cend() ? nullptr : &m_items[*it];
    }

    // Adds the tally, or, when its key is present, raises the present tally's Gildi by
    // the new one's, both read as whole numbers (64-bit: counts stay exact far past
    // what a 16-bit count held). A Gildi that is not a whole number counts as 0.
    void add(const clsTeljari &t)
    {
        add(t, [](const QString &present, const QString &added) {
            return QString::number(present.trimmed().toLongLong() + added.trimmed().toLongLong());
        });
    }

    // The same with the caller's own sum of two Gildi texts (decimal totals, say).
    void add(const clsTeljari &t, const std::function<QString(const QString &present, const QString &added)> &sum)
    {
        const QString k = lykill(t);
        if (clsTeljari *present = find(k)) {
            present->Gildi = sum(present->Gildi, t.Gildi);
            return;
        }
        m_index.insert(k, m_items.size());
        m_items.append(t);
    }

private:
    QList<clsTeljari> m_items;
    QHash<QString, qsizetype> m_index;
};

} // namespace korvall
