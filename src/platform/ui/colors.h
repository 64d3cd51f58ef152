#pragma once
#include <QColor>

namespace korvall {
// Colour n (0 to 15) of the standard 16-colour palette the server's colour numbers
// refer to: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 dark yellow,
// 7 light grey, 8 grey, 9 light blue, 10 light green, 11 light cyan, 12 light red,
// 13 light magenta, 14 yellow, 15 white. Out of range gives black.
QColor standardColor(int n);
} // namespace korvall
