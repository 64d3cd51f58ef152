// frmLeit2 as the worklists door hands it out (leit2window.h).
#include "frmleit2.h"

void frmLeit2::setVinnugrunnurAdLokum(bool adLokum)
{
    VinnugrunnurAdLokum = adLokum;
}
