#include "valinlandeign.h"

QString gLandnr;
QString gBirtLandnr;
QString gLandeignHeiti;
QString gSvfnByggd;
QString gLodarnr;
int gFjoldiMhl = 0;
int gStofnHamur = 0;
QString gSveitarfelagsnafn;
