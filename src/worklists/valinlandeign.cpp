/*
 * Copies a chosen row into the globals that describe the selected parcel; skrifaAllt builds on
 * skrifa.
 */
#include "valinlandeign.h"

QString gLandnr;
QString gBirtLandnr;
QString gLandeignHeiti;
QString gSvfnByggd;
QString gLodarnr;
int gFjoldiMhl = 0;
QString gSveitarfelagsnafn;

QString ValinLandeign::svfnByggdOf(const QString &svfnb)
{
    // Skips position 4, the hyphen: "1000-01" gives "1000" and "01".
    return svfnb.mid(0, 4) + svfnb.mid(5, 2);
}

void ValinLandeign::skrifa() const
{
    gSvfnByggd = svfnByggdOf(svfnb);
    gLodarnr = lodarnr;
    gLandeignHeiti = heiti;
    gLandnr = landnr;
}

void ValinLandeign::skrifaAllt() const
{
    skrifa();
    gBirtLandnr = birtLandnr;
    gFjoldiMhl = 0;
}
