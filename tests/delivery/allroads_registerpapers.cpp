// The README's roads from the register view of the building table to the building documents, walked in the one run of AllRoads.
#include "allroads.h"

namespace korvall::test {

void AllRoads::walkRegisterAndPapers()
{
}

} // namespace korvall::test
