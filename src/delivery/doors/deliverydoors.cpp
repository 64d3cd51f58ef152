#include "deliverydoors.h"

namespace korvall::delivery {

void registerDoors()
{
    // ---- error check ----
    // ---- end error check ----
    // ---- delivery ----
    // ---- end delivery ----
}

} // namespace korvall::delivery
