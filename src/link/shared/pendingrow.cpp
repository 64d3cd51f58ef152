/*
 * Keeps a row's state in its look alone, so the font and the greying are themselves the data.
 */
#include "pendingrow.h"

#include "keyeditems.h"

#include <QFont>
#include <QTreeWidgetItem>

namespace korvall {

PendingRow pendingRow(const QTreeWidgetItem *item)
{
    if (!item)
        return {};
    return PendingRow{item->font(0).bold(), itemGhosted(item)};
}

void setPendingMain(QTreeWidgetItem *item, bool adal)
{
    if (!item)
        return;
    // Changing a copy of the row's own font preserves its other attributes.
    QFont f = item->font(0);
    f.setBold(adal);
    item->setFont(0, f);
}

void setPendingLinked(QTreeWidgetItem *item, bool tengd)
{
    setItemGhosted(item, tengd);
}

} // namespace korvall
