#pragma once
// The window designs are in twips; the screen counts pixels: 15 twips a pixel at the
// designs' 96 dots an inch. Every conversion goes through here.

namespace korvall {

inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels, to the nearest pixel (halves away from zero).
constexpr int fromTwips(double twips)
{
    return int(twips / kTwipsPerPixel + (twips < 0 ? -0.5 : 0.5));
}

constexpr int toTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

} // namespace korvall
