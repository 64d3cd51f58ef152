#include "frmtengjafasteign.h"

void frmTengjaFasteign::cmdBaetaVid_Click()
{
}

void frmTengjaFasteign::cmdTakaAf_Click()
{
}

void frmTengjaFasteign::cmdhaetta_Click()
{
}
