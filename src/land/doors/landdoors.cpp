#include "landdoors.h"

#include "frmstofn2.h"

namespace korvall::land {

void registerDoors()
{
    doors().frmStofn2 = [] { frmStofn2::opnaNyjaLandeign(); };
}

} // namespace korvall::land
