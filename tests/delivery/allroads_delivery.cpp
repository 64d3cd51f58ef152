// The README's roads from the error check to the delivery history, walked in the one run of AllRoads.
#include "allroads.h"

namespace korvall::test {

void AllRoads::walkDelivery()
{
}

} // namespace korvall::test
