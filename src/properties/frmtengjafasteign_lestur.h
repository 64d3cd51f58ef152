#pragma once
// How the unit-linking window's operations read its lists into the records their
// rules take: the pending list's marks (bold the main unit, ghosted a linked unit)
// and the property list's columns. Shared by the window's operation files only.
#include "fasteignaadgerdir.h"
#include "keyeditems.h"
#include "pendingrow.h"
#include "sameining.h"
#include "tengjaframkvaemd.h"

#include <QTreeWidget>

namespace korvall::properties::tengja {

// Columns of lstvFasteignir: the text and sub items 1 to 8.
enum Eignardalkur { EdFasteign = 0, EdMerking, EdStadfang, EdLandnr, EdIst120, EdFlokkun, EdHeinum, EdStada,
                    EdLandnrInnra };

inline void setjaFeitletur(QTreeWidgetItem *item, bool feit)
{
    korvall::setPendingMain(item, feit);
}

inline Tengilina tengilina(const QTreeWidgetItem *item)
{
    const korvall::PendingRow r = korvall::pendingRow(item);
    Tengilina t;
    t.numer = item->text(0);
    t.tag = korvall::itemTag(item);
    t.feitletrud = r.adal;
    t.grad = r.tengd;
    return t;
}

inline QList<Tengilina> tengilinur(const QTreeWidget *listi)
{
    QList<Tengilina> l;
    for (int i = 0; i < listi->topLevelItemCount(); ++i)
        l << tengilina(listi->topLevelItem(i));
    return l;
}

inline Eignarval eignarval(const QTreeWidgetItem *item)
{
    Eignarval e;
    e.fastanumer = korvall::itemTag(item);
    e.birtNumer = item->text(EdFasteign);
    e.Merking = item->text(EdMerking);
    e.birtLandnr = item->text(EdLandnr);
    e.ist120 = item->text(EdIst120);
    e.flokkun = item->text(EdFlokkun);
    e.heinum = item->text(EdHeinum);
    e.stodutexti = item->text(EdStada);
    e.landnr = item->text(EdLandnrInnra);
    return e;
}

inline QList<Sameiningarlina> sameiningarlinur(const QTreeWidget *listi)
{
    QList<Sameiningarlina> l;
    for (int i = 0; i < listi->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = listi->topLevelItem(i);
        l << Sameiningarlina{item->text(EdFasteign), korvall::itemTag(item), item->text(EdMerking),
                             item->text(EdStada), item->isSelected()};
    }
    return l;
}

} // namespace korvall::properties::tengja
