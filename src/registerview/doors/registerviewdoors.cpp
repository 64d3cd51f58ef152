#include "registerviewdoors.h"

#include "frmnyrein2.h"

namespace korvall::registerview {

void registerDoors()
{
    // ---- register view ----
    registerFrmNyRein2();
    // ---- end register view ----
}

} // namespace korvall::registerview
