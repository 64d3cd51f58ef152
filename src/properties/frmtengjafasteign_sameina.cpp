#include "frmtengjafasteign.h"

void frmTengjaFasteign::cmdSameina_Click()
{
}

void frmTengjaFasteign::cmdSameinaJ_Click()
{
}

void frmTengjaFasteign::cmdTengjaMarga_Click()
{
}

void frmTengjaFasteign::mnuBreyaIadal_Click()
{
}
