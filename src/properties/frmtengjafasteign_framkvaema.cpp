#include "frmtengjafasteign.h"

void frmTengjaFasteign::cmdFramkvaema_Click()
{
}
