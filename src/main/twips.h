#pragma once
// The window designs are in twips; the screen counts pixels (15 twips a pixel at the
// designs' 96 dots an inch).
#include <QtMath>

namespace korvall {
inline int fromTwips(int twips)
{
    return qRound(twips / 15.0);
}
inline int toTwips(int pixels)
{
    return pixels * 15;
}
} // namespace korvall
