#include "doors.h"

#include "maindoors.h"
#include "worklistsdoors.h"

namespace korvall {

void registerAllDoors()
{
    main::registerDoors();
    worklists::registerDoors();
}

} // namespace korvall
