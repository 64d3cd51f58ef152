#pragma once
// Which properties of a parcel the properties window of a valuation part shows, which
// of them are selected (the origins ready for a new property) and what becomes of
// its check box "Sjá allar fasteignir á landeign".
#include "fasteignalina.h"

#include <QList>
#include <QString>

namespace korvall::properties {

struct SyndFasteign
{
    Fasteignalina lina;
    bool valin = false;
};

struct FasteignirMatshluta
{
    bool merkjaAllar = false; // tick the check box: the list begins on another parcel
    bool felaHak = false;     // hide the check box (left ticked): the focused row lies elsewhere
    QList<SyndFasteign> linur;
    int fokus = -1;           // the focused row; -1 for an empty list
};

// The list of 537 (mode 2) for the window of part cmhl on parcel landnr, the check box
// ticked or not: inactive properties never show; the others show when the box is
// ticked (or gets ticked) or their Merking begins with the part number. Rows on
// another parcel are selected and the last of them focused; with none, the first row
// is focused and the only one selected.
FasteignirMatshluta veljaFasteignirMatshluta(const QList<Fasteignalina> &linur, const QString &landnr,
                                             const QString &cmhl, bool allar);

} // namespace korvall::properties
