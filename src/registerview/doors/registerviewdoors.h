#pragma once
// The doors of the subsystem of register view of the building table: the windows and
// services it offers the others, entered through openDoor and askDoor
// (notyetavailable.h). The building table opens its locked view of the live register
// here. Each door is a std::function member named as the
// system names the window or routine, filled by the subsystem's registerDoors at start
// (src/app).
#include <QString>
#include <functional>

namespace korvall::registerview {

// The header the building table hands its register view: the captions of labHeiti,
// labMhlnr, labSveit and labLandnr, the tag of labLandnr (the land number itself), the
// text of datSkranDags and the caption of labHeinum.
struct NyRein2Haus
{
    QString heiti;
    QString mhlnr;
    QString sveit;
    QString birtLandnr;
    QString landnr;
    QString skranDags;
    QString heinum;
};

struct RegisterViewDoors
{
    // frmNyRein2(header): the locked register view of the building table, loaded on
    // first use, given the header, shown, and its tabs selected so that it loads the
    // register's structures, settlement overview, comments and units. The caller has
    // switched the server to the register (109 "0").
    std::function<void(const NyRein2Haus &haus)> frmNyRein2;
};

// Fills the doors at start.
void registerDoors();

// The one set of the program (one static, however many libraries include this).
inline RegisterViewDoors &doors()
{
    static RegisterViewDoors d;
    return d;
}

} // namespace korvall::registerview
