#pragma once
// The rules of the space-description grid sprRlys, without the window: the check of the
// area classification, the key a space's description is stored and deleted under, the
// keys the building-stage cell takes, and the stage a choice of the set-for-all list
// names. The window applies them (frmnyrein_rlys.cpp); the store is skraRlys
// (rowsaves.h) and the delete eydaRymislysingu (rowsdelete.h).
#include <QString>
#include <QStringList>

namespace korvall::buildingtable {

// Whether the area classification (column 2) passes: a whole number from 0 to 7.
bool erGildFlokkun(const QString &ibflm);

// The key of a space description: the floor is the first two characters of "Rými",
// the unit the rest from the third. The store sends it so, and the delete must name
// the same unit (01001 is floor 01, unit 001).
struct Rymislykill
{
    QString haed;
    QString ein;
};
Rymislykill rymislykill(const QString &rymi);

// Whether a key typed into the building-stage cell is taken: the first character of
// one of the building-stage list's items (the blank item gives a blank).
bool erStigsstafur(QChar stafur, const QStringList &atridi);

// The stage code of an item of the set-for-all list ("7: Fullgert" gives "7"; the
// blank item gives "").
QString stigAfVali(const QString &val);

} // namespace korvall::buildingtable
