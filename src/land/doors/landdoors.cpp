#include "landdoors.h"

#include "frmland.h"
#include "frmstofn2.h"
#include "lineage.h"

namespace korvall::land {

void registerDoors()
{
    doors().SkodaLandeign = SkodaLandeign;
    doors().frmStofn2 = [] { frmStofn2::opnaNyjaLandeign(); };
    doors().SaekjaStofnhluta = [](const QString &landnr, const QString &heiti) {
        return frmStofn2::SaekjaStofnhluta(landnr, heiti);
    };
    doors().PrentaUppruna = PrentaUppruna;
    doors().PrentaUrtekid = PrentaUrtekid;
}

} // namespace korvall::land
