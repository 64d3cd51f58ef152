#include "valuationdoors.h"

namespace korvall::valuation {

void registerDoors()
{
    // The editing windows register here as they are built.
}

} // namespace korvall::valuation
