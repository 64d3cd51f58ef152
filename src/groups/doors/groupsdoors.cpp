#include "groupsdoors.h"

namespace korvall::groups {

void registerDoors()
{
    // ---- subdivision ----
    // ---- end subdivision ----
    // ---- summary and deletion ----
    // ---- end summary and deletion ----
    // ---- moves ----
    // ---- end moves ----
    // ---- merger ----
    // ---- end merger ----
}

} // namespace korvall::groups
