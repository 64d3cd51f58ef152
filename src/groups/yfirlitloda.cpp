#include "yfirlitloda.h"

namespace korvall::groups {

void PrentaYfirlitLoda(const YfirlitLodaGogn &, QWidget *)
{
}

} // namespace korvall::groups
