/*
 * Defines the shared owner-operation state; the grid pointer nulls itself when its grid is
 * destroyed.
 */
#include "eigendastada.h"

#include "spreadgrid.h"

QString gFastanumer;
QString gEigandaLykill;
int gEigandaHamur = 0;
int gYfirlitslina = 0;
bool gFokusSettur = false;
QString gTengiMhl;
QString gTengiHaed;
QString gTengiEin;
QPointer<SpreadGrid> gYfirlitsgrid;
