#include "landdoors.h"

#include "frmstofn2.h"

namespace korvall::land {

void registerDoors()
{
    doors().frmStofn2 = [] { frmStofn2::opnaNyjaLandeign(); };
    doors().SaekjaStofnhluta = [](const QString &landnr, const QString &heiti) {
        return frmStofn2::SaekjaStofnhluta(landnr, heiti);
    };
}

} // namespace korvall::land
