#include "propertiesdoors.h"

namespace korvall::properties {

void registerDoors()
{
}

} // namespace korvall::properties
