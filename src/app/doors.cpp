#include "doors.h"

#include "landdoors.h"
#include "maindoors.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"

namespace korvall {

void registerAllDoors()
{
    main::registerDoors();
    worklists::registerDoors();
    land::registerDoors();
    valuation::registerDoors();
}

} // namespace korvall
