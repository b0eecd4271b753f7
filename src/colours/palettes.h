#pragma once
// The colours browsers show undithered on a 256-colour screen.

#include <QString>

namespace colours {

inline constexpr int WebPaletteSize = 216;
inline constexpr int MacPaletteSize = 40;

// Entry n: red 51 * (n div 36), green 51 * ((n div 6) mod 6), blue 51 * (n mod 6).
QString webPaletteHex(int entry);

// The Macintosh system palette's further 40: blues 0000LL, greens 00LL00,
// reds LL0000 and greys LLLLLL over the levels 0x11 apart that are not
// multiples of 0x33.
QString macPaletteHex(int entry);

// A component rounded to the nearest multiple of 51 (0..25 down, 26.. up).
constexpr int nearestWebLevel(int v)
{
    return ((v + 25) / 51) * 51;
}

} // namespace colours
