#include "propertiesdoors.h"

#include "frmbrfnum.h"
#include "frmfasteignir.h"

namespace korvall::properties {

void registerDoors()
{
    doors().frmBrFnum = [](const QString &landnr, const QString &fastanumer) { OpnaBrFnum(landnr, fastanumer); };
    doors().frmFasteignir = [](const QString &landnr, const QString &birtLandnr, const QString &cmhl,
                               const QString &sveitarfelag) { frmFasteignir::Opna(landnr, birtLandnr, cmhl, sveitarfelag); };
}

} // namespace korvall::properties
