#pragma once
// What the owner routines, the properties-and-owners overview, the owner dialog and
// the settlement windows share while one of them works on a row of the overview grid.
#include <QPointer>
#include <QString>

namespace korvall {
class SpreadGrid;
}
using korvall::SpreadGrid;

extern QString gFastanumer;    // the property number the owner operation works on
extern QString gEigandaLykill; // the key whose owners are shown and registered (the overview's name number or property)
extern int gEigandaHamur;      // the owner dialog's mode: 1 a parcel's owner, 2 a property's, 4 a change, 6 a deletion
extern int gYfirlitslina;      // the overview grid's row the operation started from
extern bool gFokusSettur;      // the owner dialog has set its first focus
// The link row of the settlement views: part, floor and unit, two characters each.
extern QString gTengiMhl;
extern QString gTengiHaed;
extern QString gTengiEin;
// The properties-and-owners grid (FastSpread) that Leit_faste filled last: the grid the
// owner routines and the owner dialog work on.
extern QPointer<SpreadGrid> gYfirlitsgrid;
