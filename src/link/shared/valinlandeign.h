#pragma once
// The selected parcel: what the land-parcel list leaves for the windows it opens and
// for the main window's parcel menu (set when a row is chosen or a button pressed).
#include "faerslur.h"

#include <QString>

// gLandnr, gBirtLandnr, gLandeignHeiti, gSvfnByggd, gLodarnr and gFjoldiMhl are
// shared run state (faerslur.h): the parcel windows read and refresh them too.
extern QString gSveitarfelagsnafn; // municipality name of the last list fill

class frmAfhenda;
class frmBRein;
class frmSamruni;
struct Landeignarfaersla;
Landeignarfaersla LesaLandeignarfaerslu(const QString &line);
namespace korvall::worklists {
struct LandeignUppgjor;
struct UppgjorsKrokar;
void UppgjorLandeignar(const LandeignUppgjor &inn, const UppgjorsKrokar &krokar);
} // namespace korvall::worklists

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

private:
    // The selection moved to landnr by a road other than the list's: what it showed
    // last (a confirmation's parcel, a machine valuation's, the register record read,
    // a settlement's, a merger's kept parcel). gLandnr has no other writer.
    static void faera(const QString &landnr);

    friend class ::frmAfhenda;
    friend class ::frmBRein;
    friend class ::frmSamruni;
    friend Landeignarfaersla(::LesaLandeignarfaerslu)(const QString &line);
    friend void korvall::worklists::UppgjorLandeignar(const korvall::worklists::LandeignUppgjor &inn,
                                                      const korvall::worklists::UppgjorsKrokar &krokar);
};
