#pragma once
// The point a map page hands back: the page writes it into its own title as three
// ";"-separated fields "name=value" (x, y, point type). Only the places of the three
// values count; their names are the map service's.
#include "maindoors.h"

namespace korvall::main {

// x and y are kept only when they are numbers (else empty); the point type as it
// comes. A title of any other form gives an empty point.
MapPoint readMapTitle(const QString &title);

// A coordinate as the page writes it: digits with at most one decimal point or comma,
// a sign allowed.
bool isCoordinate(const QString &text);

} // namespace korvall::main
