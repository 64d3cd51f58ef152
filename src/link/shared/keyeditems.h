#pragma once
// Keyed list items: the list views of the group window and of the move window hold
// flat lists whose items carry a key, a tag and a ghosted (dimmed) mark, and are
// looked up by key. The three are item data of column 0, so any window reads them
// through these functions alone. A list view keeps an index of its keys, so a lookup
// does not walk the list (the group window fills thousands of rows).
#include <QString>
#include <QStringList>
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;

namespace korvall {

// Item data roles of column 0.
constexpr int ItemKeyRole = Qt::UserRole + 40;
constexpr int ItemTagRole = Qt::UserRole + 41;
constexpr int ItemGhostedRole = Qt::UserRole + 42;

QString itemKey(const QTreeWidgetItem *item);
void setItemKey(QTreeWidgetItem *item, const QString &key);
QString itemTag(const QTreeWidgetItem *item);
void setItemTag(QTreeWidgetItem *item, const QString &tag);
// The ghosted mark. A ghosted item is drawn dimmed unless it has a text colour of its
// own: colours are marks of their own in these lists (a green item in the move
// window), so read the mark here, never from the colour.
bool itemGhosted(const QTreeWidgetItem *item);
void setItemGhosted(QTreeWidgetItem *item, bool ghosted);

// The top-level item under the key, or nullptr.
QTreeWidgetItem *findKeyedItem(QTreeWidget *list, const QString &key);

// Adds a top-level item with the column texts, key and tag at the end of the list.
// A key already in the list adds nothing and gives nullptr (keys are one per item);
// an empty key is no key and always adds.
QTreeWidgetItem *addKeyedItem(QTreeWidget *list, const QString &key, const QStringList &texts,
                              const QString &tag = QString());

} // namespace korvall

// The group log's marks on the move window's lists (lstvFRA, lstvTIL), whose items are
// keyed "K", land number, valuation-part number. Both read the log of the land number
// (720 with ";1;") and do nothing unless the parcel is in a group; an item that is not
// in the list is passed over.
// MerkjaFluttMhlIHop: each part that a move of the group brought from the land number
// to the target gets its old part number as sub-item 2 (the column "Var mhl").
void MerkjaFluttMhlIHop(const QString &landnr, const QString &tilLandnr, QTreeWidget *listi);
// MerkjaAdurFluttMhl: each part of the parcel (callers pass the land number twice) that
// a move brought from another parcel gets the tag "Var áður mhl <part> á landeign:<land
// number>" and is ghosted: moved onto this parcel earlier.
void MerkjaAdurFluttMhl(const QString &landnr, const QString &landeign, QTreeWidget *listi);
