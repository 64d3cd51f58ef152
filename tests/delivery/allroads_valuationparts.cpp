// The README's roads from the surface, benefits and land-rights parts to the properties, walked in the one run of AllRoads.
#include "allroads.h"

namespace korvall::test {

void AllRoads::walkValuationParts()
{
}

} // namespace korvall::test
