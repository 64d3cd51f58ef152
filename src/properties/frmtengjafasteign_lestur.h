#pragma once
// How the unit-linking window's operations read its lists into the records their
// rules take: the pending list's marks (bold the main unit, ghosted a linked unit)
// and the property list's columns. Shared by the window's operation files only.
#include "fasteignaadgerdir.h"
#include "keyeditems.h"
#include "sameining.h"
#include "tengjaframkvaemd.h"

#include <QFont>
#include <QTreeWidget>

namespace korvall::properties::tengja {

// Columns of lstvFasteignir: the text and sub items 1 to 8.
enum Eignardalkur { EdFasteign = 0, EdMerking, EdStadfang, EdLandnr, EdIst120, EdFlokkun, EdHeinum, EdStada,
                    EdLandnrInnra };

inline bool erFeitletrud(const QTreeWidgetItem *item)
{
    return item->font(0).bold();
}

inline void setjaFeitletur(QTreeWidgetItem *item, bool feit)
{
    QFont f = item->font(0);
    f.setBold(feit);
    item->setFont(0, f);
}

inline Tengilina tengilina(const QTreeWidgetItem *item)
{
    Tengilina t;
    t.numer = item->text(0);
    t.tag = korvall::itemTag(item);
    t.feitletrud = erFeitletrud(item);
    t.grad = korvall::itemGhosted(item);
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
