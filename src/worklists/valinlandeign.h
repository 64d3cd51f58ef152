#pragma once
// The selected parcel: what the land-parcel list leaves for the windows it opens and
// for the main window's parcel menu (set when a row is chosen or a button pressed).
#include "faerslur.h"

#include <QString>

extern QString gLandnr;            // the land number key (list column 18)
extern QString gBirtLandnr;        // the land number as shown (column 4)
extern QString gLandeignHeiti;     // the parcel's name (column 5)
extern QString gSvfnByggd;         // municipality and settlement without the hyphen ("100001")
extern QString gLodarnr;           // plot number (column 13)
extern int gFjoldiMhl;             // valuation parts of the parcel; 0 from the list
extern QString gSveitarfelagsnafn; // municipality name of the last list fill

// A row of the land-parcel list as the globals above take it. The list window writes
// them from here only.
struct ValinLandeign
{
    QString svfnb;      // column 1 ("1000-01 ..."), the source of gSvfnByggd
    QString lodarnr;    // column 13
    QString heiti;      // column 5
    QString landnr;     // column 18
    QString birtLandnr; // column 4

    // "100001" from "1000-01".
    static QString svfnByggdOf(const QString &svfnb);
    // gSvfnByggd, gLodarnr, gLandeignHeiti and gLandnr.
    void skrifa() const;
    // Those, gBirtLandnr, and no valuation parts counted yet.
    void skrifaAllt() const;
};
