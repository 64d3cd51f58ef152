#pragma once
// Where the parcel picker hands its choice: the open sub-window (the move and the
// property-linking windows register themselves here while they are open; the picker
// writes into their masked field "tilLandnr": the land number into its "tag"
// property, the displayed land number as its text), or else the merger window's list
// of parcels to merge, which that window registers while it is open.
//
// Taking a parcel into the working database for the merge list also needs the
// processing-group service (linked parcels, pending actions); that service registers
// its routines here. Without them a parcel is taken alone and no action is recorded.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace korvall {
class SpreadGrid;
}

extern QPointer<QWidget> gOpidForm;
extern QPointer<korvall::SpreadGrid> gSamrunaListi; // the merger window's sprSamruni

struct ParcelGroupServices
{
    // AthugaTengdarLandeignir(payload "landnr;", linked parcels, releasing): true with
    // an empty list means stop; true with parcels: take them too; false: none linked.
    std::function<bool(const QString &payload, QStringList &linked, int releasing)> athugaTengdarLandeignir;
    // TengjaVidMal(land number, linked land number, user number).
    std::function<bool(const QString &landnr, const QString &linked, const QString &user)> tengjaVidMal;
    // SkraAdgerd / FjarlaegjaAdgerd(key "landnr;*;", action).
    std::function<bool(const QString &key, const QString &action)> skraAdgerd;
    std::function<bool(const QString &key, const QString &action)> fjarlaegjaAdgerd;
};

namespace korvall {
void setParcelGroupServices(const ParcelGroupServices &services);
const ParcelGroupServices &parcelGroupServices();
} // namespace korvall
