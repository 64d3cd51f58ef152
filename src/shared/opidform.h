#pragma once
// Where the parcel picker hands its choice: the open sub-window (the move and the
// property-linking windows register themselves here while they are open; the picker
// writes into their masked field "tilLandnr": the land number into its "tag"
// property, the displayed land number as its text), or else the merger window's list
// of parcels to merge, which that window registers while it is open.
//
// Taking a parcel into the working database for the merge list also needs the
// processing-group routines; they are doors of this subsystem (worklistsdoors.h).
#include <QPointer>
#include <QWidget>

namespace korvall {
class SpreadGrid;
}

extern QPointer<QWidget> gOpidForm;
extern QPointer<korvall::SpreadGrid> gSamrunaListi; // the merger window's sprSamruni
