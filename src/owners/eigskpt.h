#pragma once
// The owner transactions: registering, changing and deleting owners and holders of a
// property or a land parcel (552, 553, 555, 551), the share sums (196, 197), and the
// owner rows of the properties-and-owners grid (gYfirlitsgrid) kept in step with what
// the server accepted. The owner dialog and the link-record window call these.
#include "payload.h"

#include <QString>

namespace korvall {
class SpreadGrid;
}
using korvall::SpreadGrid;

// Registers an owner (555 for a parcel's owner, gEigandaHamur 1; else 552); record:
// fields 1 to 12 of the owner record, each followed by ";". On success a new owner
// row below the current row's owners.
void SkraEiganda(const korvall::Payload &faersla);
// Changes an owner record (553) and rewrites the grid's current row.
void BreytaEiganda(const korvall::Payload &faersla);
// Deletes owners (551): the count deleted, 0 on any failure.
int EydaEigendum(const QString &lykill, const QString &kennitala, const QString &eigandanr);
// Deletes the owners of the grid's active row (a main-unit row: all of them; an owner
// row: that one), asking first when spyrja; the answer code, 0 for another row.
int FellaBrottEiganda(bool spyrja);
// The share sums of a property (seven characters: 196) or a parcel (197): field 2 when
// hvada is -1, else field 3; "0,0000" when nothing could be read.
QString SaekjaHlutasummu(const QString &lykill, int hvada);
// Writes an owner record (fields 1 to 13) into the grid's current row.
void SkrifaEigandalinu(const QString &faersla);
// The last of the other unit rows (kind "U") that follow the given row, the given row
// when none does: the owners of a main unit lie below it (1 on a failure).
int FinnaSidustuLinu(SpreadGrid *grid, int rod);
// The row the window marked for the dialog back in its normal colour (the dialog was
// left without saving).
void HaettaVidEiganda();
