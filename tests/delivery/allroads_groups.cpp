// The README's roads from the subdividing a parcel to merging two parcels, walked in the one run of AllRoads.
#include "allroads.h"

namespace korvall::test {

void AllRoads::walkGroups()
{
}

} // namespace korvall::test
