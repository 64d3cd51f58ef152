#include "ownersdoors.h"

namespace korvall::owners {

void registerDoors()
{
}

} // namespace korvall::owners
