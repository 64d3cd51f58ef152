/*
 * Keeps a key, a tag and a ghosted mark in the data of list items and finds top-level items by key
 * through a hash that hangs on the list as a child object. Model signals mark the hash stale and
 * the next lookup rebuilds it; setItemKey and addKeyedItem silence those signals and update the
 * hash themselves. The two functions at the end read the group log and use the lookup to mark
 * moved parts in a list.
 */
#include "keyeditems.h"

#include "grouplog.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHash>
#include <QPalette>
#include <QTreeWidget>

namespace korvall {

namespace {

// Marks a ghosted item whose dimmed colour was given here (and goes with the mark).
constexpr int ItemDimmedRole = ItemGhostedRole + 1;

// The key index of one list view, kept as its child. Any insertion, removal or reset
// of the list's rows, or a key written past setItemKey, makes it stale; it is built
// again at the next lookup.
class KeyIndex : public QObject
{
public:
    explicit KeyIndex(QTreeWidget *list) : QObject(list), m_list(list)
    {
        setObjectName(QStringLiteral("keyedItemsIndex"));
        QAbstractItemModel *model = list->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, &KeyIndex::touch);
        // Marked before the rows go, so no lookup after the removal can return a pointer to a
        // deleted item.
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &KeyIndex::touch);
        connect(model, &QAbstractItemModel::modelReset, this, &KeyIndex::touch);
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                    // Qt sends an empty role list when any role may have changed, so that counts
                    // as a key change too.
                    if (roles.isEmpty() || roles.contains(ItemKeyRole))
                        touch();
                });
    }

    static KeyIndex *of(QTreeWidget *list)
    {
        // The name must be the one the constructor sets, or each call would make another index.
        // The list is the parent and deletes the index with itself.
        auto *index = list->findChild<KeyIndex *>(QStringLiteral("keyedItemsIndex"), Qt::FindDirectChildrenOnly);
        return index ? index : new KeyIndex(list);
    }

    QTreeWidgetItem *find(const QString &key)
    {
        if (m_stale)
            rebuild();
        return m_items.value(key);
    }

    // Runs a change of the list that this index follows itself.
    template<typename F> void quietly(F &&change)
    {
        // The earlier value is put back rather than false, so a nested call does not end the
        // silence of the outer one.
        const bool was = m_quiet;
        m_quiet = true;
        change();
        m_quiet = was;
    }

    // A stale index is left alone, since the rebuild reads the list anyway. A key already held
    // keeps its item.
    void added(QTreeWidgetItem *item, const QString &key)
    {
        if (!m_stale && !key.isEmpty() && !m_items.contains(key))
            m_items.insert(key, item);
    }

    // Must run after the item data is written, since a rebuild reads the keys from the items. When
    // the index held another item under the old key, that entry stays right and only the new key
    // is added.
    void rekeyed(QTreeWidgetItem *item, const QString &old, const QString &key)
    {
        if (m_stale)
            return;
        if (m_items.value(old) == item) {
            // Another item may hold the old key too: only a rebuild knows.
            m_stale = true;
            return;
        }
        added(item, key);
    }

private:
    void touch()
    {
        if (!m_quiet)
            m_stale = true;
    }
    void rebuild()
    {
        m_items.clear();
        // Only top-level items are walked; a child item is never found by its key.
        const int n = m_list->topLevelItemCount();
        m_items.reserve(n);
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem *item = m_list->topLevelItem(i);
            const QString key = itemKey(item);
            // The first item under a key is the one found.
            if (!key.isEmpty() && !m_items.contains(key))
                m_items.insert(key, item);
        }
        m_stale = false;
    }

    QTreeWidget *m_list;
    QHash<QString, QTreeWidgetItem *> m_items;
    bool m_stale = true;
    bool m_quiet = false;
};

} // namespace

QString itemKey(const QTreeWidgetItem *item)
{
    return item ? item->data(0, ItemKeyRole).toString() : QString();
}

void setItemKey(QTreeWidgetItem *item, const QString &key)
{
    if (!item)
        return;
    QTreeWidget *list = item->treeWidget();
    // An item outside a list, or below another item, is not indexed, so its key is plain data.
    if (!list || item->parent()) {
        item->setData(0, ItemKeyRole, key);
        return;
    }
    KeyIndex *index = KeyIndex::of(list);
    // Read before the write below: rekeyed needs the old key to see whether the index pointed to
    // this item.
    const QString old = itemKey(item);
    index->quietly([&] { item->setData(0, ItemKeyRole, key); });
    index->rekeyed(item, old, key);
}

QString itemTag(const QTreeWidgetItem *item)
{
    return item ? item->data(0, ItemTagRole).toString() : QString();
}

void setItemTag(QTreeWidgetItem *item, const QString &tag)
{
    if (item)
        item->setData(0, ItemTagRole, tag);
}

bool itemGhosted(const QTreeWidgetItem *item)
{
    return item && item->data(0, ItemGhostedRole).toBool();
}

// Colours the item only when column 0 has no colour of its own, and notes that in ItemDimmedRole.
// Taking the ghosting off clears colours only where that note stands, so a green item stays green
// both ways.
void setItemGhosted(QTreeWidgetItem *item, bool ghosted)
{
    if (!item || itemGhosted(item) == ghosted)
        return;
    item->setData(0, ItemGhostedRole, ghosted);
    if (ghosted && !item->data(0, Qt::ForegroundRole).isValid()) {
        const QColor dim = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        // An item can have fewer texts than the list has columns; the larger count dims the whole
        // row.
        const int columns = qMax(item->columnCount(), item->treeWidget() ? item->treeWidget()->columnCount() : 1);
        for (int c = 0; c < columns; ++c)
            item->setForeground(c, dim);
        item->setData(0, ItemDimmedRole, true);
    } else if (!ghosted && item->data(0, ItemDimmedRole).toBool()) {
        // An invalid QVariant removes the colour, so the item is drawn in the list's normal text
        // colour again.
        for (int c = 0; c < item->columnCount(); ++c)
            item->setData(c, Qt::ForegroundRole, QVariant());
        item->setData(0, ItemDimmedRole, QVariant());
    }
}

QTreeWidgetItem *findKeyedItem(QTreeWidget *list, const QString &key)
{
    if (!list || key.isEmpty())
        return nullptr;
    return KeyIndex::of(list)->find(key);
}

QTreeWidgetItem *addKeyedItem(QTreeWidget *list, const QString &key, const QStringList &texts,
                              const QString &tag)
{
    if (!list)
        return nullptr;
    KeyIndex *index = KeyIndex::of(list);
    // The lookup also rebuilds a stale index, so added can enter the new item. It comes before the
    // item is created, so a refused key leaves nothing to delete.
    if (!key.isEmpty() && index->find(key))
        return nullptr;
    auto *item = new QTreeWidgetItem(texts);
    item->setData(0, ItemKeyRole, key);
    // A null tag leaves the role unset; an empty one that is not null is stored. itemTag reads
    // both as empty.
    if (!tag.isNull())
        item->setData(0, ItemTagRole, tag);
    // Silenced so that the index stays valid while a list is filled; otherwise each added row
    // would force a rebuild at the next key check. The list owns the item from here on.
    index->quietly([&] { list->addTopLevelItem(item); });
    index->added(item, key);
    return item;
}

} // namespace korvall

using korvall::findKeyedItem;

void MerkjaFluttMhlIHop(const QString &landnr, const QString &tilLandnr, QTreeWidget *listi)
{
    // Only fields 1 to 4 of a row are used, and they stand at the start of the line, hence the
    // short line length.
    const Hopskra log = lesaHopskra(hopskraPayload(landnr, 1), 100);
    if (!log.iHop())
        return;
    for (const HopskraLina &row : log.rows) {
        if (row.landnrTil != tilLandnr || row.landnrFra != landnr)
            continue;
        // Land number 123456 and part 2 give the key "K1234562". If several rows name the same
        // part, the last one in the log decides the text.
        if (QTreeWidgetItem *item = findKeyedItem(listi, QLatin1Char('K') + row.landnrTil + row.mhlTil))
            item->setText(2, row.mhlFra);
    }
}

void MerkjaAdurFluttMhl(const QString &landnr, const QString &landeign, QTreeWidget *listi)
{
    const Hopskra log = lesaHopskra(hopskraPayload(landnr, 1), 100);
    if (!log.iHop())
        return;
    for (const HopskraLina &row : log.rows) {
        // With the same number passed twice, this keeps the rows that end on the parcel and start
        // on another one.
        if (row.landnrTil != landeign || row.landnrFra == landnr)
            continue;
        if (QTreeWidgetItem *item = findKeyedItem(listi, QLatin1Char('K') + row.landnrTil + row.mhlTil)) {
            korvall::setItemTag(item, QStringLiteral("Var áður mhl ") + row.mhlFra + QStringLiteral(" á landeign:")
                                          + row.landnrFra);
            korvall::setItemGhosted(item, true);
        }
    }
}
