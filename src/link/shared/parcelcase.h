#pragma once
// The case a window's work on its parcel goes under, read as the window opens: the
// case of the hub that holds the parcel, else the one the parcel's state record names
// (311). The windows that carry a case into the register (the delivery, the rejection,
// unit linking, the move) read it here and send nothing under a case they could not
// read.
#include <QString>
#include <optional>

namespace korvall {

// The hub as the caller finds it at the work lists' door: the parcel it shows,
// whether it shows that parcel's working data, and the case it keeps (0 none). Empty
// when no hub is loaded.
struct HubMal
{
    QString landnr;
    bool vinnuhamur = false;
    int malsnr = 0;
};

// The case the parcel's state record names (311, field 7). Nothing when the record
// could not be read, or names none (0 or an empty field): no case was found. The
// frame says nothing of a failed read; the window tells it (malsnumerOlesid).
std::optional<int> malStoduskrar(const QString &landnr);

// The case of landnr's work: the hub's, when the hub holds that parcel in its working
// mode under a case; else the state record's (malStoduskrar).
std::optional<int> malLandeignar(const QString &landnr, const HubMal &hub);

// What a window says, once, when its parcel's case could not be found, and the work
// that goes under that case was therefore not sent.
QString malsnumerOlesid(const QString &birtLandnr);

} // namespace korvall
