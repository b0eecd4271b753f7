/*
 * Computes palette colours from their entry numbers, with no range check on the entry.
 */
#include "colours/palettes.h"

#include "shell/colourtext.h"

#include <array>

namespace colours {

namespace {

constexpr std::array<int, 10> MacLevels{0x11, 0x22, 0x44, 0x55, 0x77, 0x88, 0xAA, 0xBB, 0xDD, 0xEE};

} // namespace

QString webPaletteHex(int entry)
{
    // Entry 26 splits into 0, 4 and 2, giving 0, 204 and 102.
    return shell::RGBToHex({51 * (entry / 36), 51 * ((entry / 6) % 6), 51 * (entry % 6)});
}

QString macPaletteHex(int entry)
{
    // Entry 13 takes level 0x55 from its units and green from its tens.
    const int level = MacLevels[static_cast<std::size_t>(entry % 10)];
    switch (entry / 10) {
    case 0:
        return shell::RGBToHex({0, 0, level});
    case 1:
        return shell::RGBToHex({0, level, 0});
    case 2:
        return shell::RGBToHex({level, 0, 0});
    default:
        return shell::RGBToHex({level, level, level});
    }
}

} // namespace colours
