#include "landdoors.h"

namespace korvall::land {

void registerDoors()
{
    // The parcel form comes with its own window.
}

} // namespace korvall::land
