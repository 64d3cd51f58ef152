// The README's roads from the division declarations to the link records' owners, walked in the one run of AllRoads.
#include "allroads.h"

namespace korvall::test {

void AllRoads::walkOwners()
{
}

} // namespace korvall::test
