#include "reportsdoors.h"

namespace korvall::reports {

void registerDoors()
{
    // ---- query window ----
    // ---- end query window ----
    // ---- stage reports ----
    // ---- end stage reports ----
    // ---- registered documents ----
    // ---- end registered documents ----
    // ---- building documents, attachments, comments ----
    // ---- end building documents, attachments, comments ----
}

} // namespace korvall::reports
