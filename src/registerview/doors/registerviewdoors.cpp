#include "registerviewdoors.h"

#include "frmnyrein2.h"

namespace korvall::registerview {

void registerDoors()
{
    // ---- register view ----
    registerFrmNyRein2();
}

} // namespace korvall::registerview
