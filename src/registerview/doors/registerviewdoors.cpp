#include "registerviewdoors.h"

namespace korvall::registerview {

void registerDoors()
{
}

} // namespace korvall::registerview
