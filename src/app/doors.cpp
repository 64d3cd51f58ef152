/*
 * Runs the registerDoors of each subsystem included here, one after another; a new subsystem needs
 * both its header among the includes and its call in the list below, or nothing here fills its
 * doors.
 */
#include "doors.h"

#include "buildingtabledoors.h"
#include "deliverydoors.h"
#include "groupsdoors.h"
#include "landdoors.h"
#include "maindoors.h"
#include "ownersdoors.h"
#include "propertiesdoors.h"
#include "registerviewdoors.h"
#include "reportsdoors.h"
#include "usageunitsdoors.h"
#include "valuationdoors.h"
#include "worklistsdoors.h"

namespace korvall {

void registerAllDoors()
{
    main::registerDoors();
    worklists::registerDoors();
    land::registerDoors();
    valuation::registerDoors();
    buildingtable::registerDoors();
    usageunits::registerDoors();
    properties::registerDoors();
    owners::registerDoors();
    groups::registerDoors();
    delivery::registerDoors();
    registerview::registerDoors();
    reports::registerDoors();
}

} // namespace korvall
