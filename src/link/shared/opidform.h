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

namespace korvall {

// What the processing-group window asks of the window in gOpidForm (the move window or
// the unit-linking window) before it undoes a move or a link, and tells it after. Each
// window answers from its own marks of its pending list (lstvTIL).
class OpidFormGluggi
{
public:
    virtual ~OpidFormGluggi() = default;
    // Whether the pending list holds a move (flutningar) or else a link still to be
    // carried out.
    virtual bool erBidandi(bool flutningar) const = 0;
    // Its flag Breytt: true when the user goes on with an undo, false when he declines.
    virtual void setBreytt(bool breytt) = 0;
    // Nothing of the group is left to undo: "Áður framkvæmt" (cmdAdur) off.
    virtual void ekkertAdur() = 0;
};

// The window in gOpidForm as the group window asks it, or null.
OpidFormGluggi *opidFormGluggi();

} // namespace korvall

extern QPointer<QWidget> gOpidForm;
extern QPointer<korvall::SpreadGrid> gSamrunaListi; // the merger window's sprSamruni
