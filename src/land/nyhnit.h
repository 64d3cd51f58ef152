#pragma once
// What the point dialog of a new parcel (frmHnit) makes of its fields: the map
// address it opens, the same-as-default check and the record written on "Staðfesta".
#include "nyjarlodir.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace korvall::land {

// The point types, position = type (the same numbering as the map's and the parcel
// window's coordinate grid).
const QStringList &hnitTegundir();

// The position the type list shows for a type: a type outside the list shows
// "Óskilgreint".
int hnitTegundarSaeti(int tegund);

// What the map opens at.
struct HnitKort
{
    QString sveit;     // municipality number in the first four characters, settlement in the last two
    QString x;         // empty: no coordinates
    QString y;
    QString tegund;    // txtGerd
    QString landnumer;
    QString heitinr;
};

// The map address: the base, then sfNum, bNum, Xhnit and Yhnit (only when both are
// numbers; the first "," of each becomes "."), tNum, lNum and hNum, each value
// encoded so that none adds keys of its own.
QUrl hnitKortaslod(const QString &base, const HnitKort &kort);

// The dialog's fields.
struct HnitReitir
{
    QString x;          // txtXhnit
    QString y;          // txtYhnit
    QString gerd;       // txtGerd
    QString athugasemd; // txtath
};

// The fields hold the record's own coordinates once each is given ",0" when it has no
// ",": the map's whole numbers against the stored decimal-comma ones.
bool samaOgSjalfgefid(const clsHnit &hnit, const HnitReitir &reitir);

// "Staðfesta": sjalfgefid from the shared flag; a point of its own takes the
// coordinates and the comment; a numeric type field gives the type.
void stadfestaHnit(clsHnit &hnit, const HnitReitir &reitir, bool sjalfgefid);

} // namespace korvall::land
