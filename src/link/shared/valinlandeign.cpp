/*
 * Copies a chosen parcel row into the shared run state.
 */
#include "valinlandeign.h"

QString gSveitarfelagsnafn;

QString ValinLandeign::svfnByggdOf(const QString &svfnb)
{
    // Index 4, the dash, is skipped, and whatever follows index 6 is dropped.
    return svfnb.mid(0, 4) + svfnb.mid(5, 2);
}

void ValinLandeign::skrifa() const
{
    gSvfnByggd = svfnByggdOf(svfnb);
    gLodarnr = lodarnr;
    gLandeignHeiti = heiti;
    faera(landnr);
}

void ValinLandeign::skrifaAllt() const
{
    skrifa();
    gBirtLandnr = birtLandnr;
    gFjoldiMhl = 0;
}

void ValinLandeign::faera(const QString &landnr)
{
    korvall::SharedRunState::setLandnr(landnr);
}
