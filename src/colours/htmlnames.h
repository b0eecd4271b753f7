#pragma once
// The 140 colour names browsers accept in place of a hex value, and the
// patch grid that shows them arranged by hue.

#include <array>
#include <string_view>

namespace colours {

struct NamedColour {
    std::string_view name;
    std::string_view hex; // RRGGBB
};

inline constexpr int NamedColourCount = 140;
inline constexpr int PatchColumns = 10;
inline constexpr int PatchRows = 14;

// Alphabetical; list rows and table entries follow this order (entry k is
// row k - 1).
extern const std::array<NamedColour, NamedColourCount> HtmlColourNames;

// Grid positions 1..140 row by row, ten to a row: the table entry (1-based)
// shown at each.
extern const std::array<int, NamedColourCount> PatchEntries;

// Grid positions of the sixteen colours the HTML standard itself names,
// framed in red.
inline constexpr std::array<int, 16> StandardNamePositions{1,  3,  6,  20, 28, 30,  33,  44,
                                                           47, 60, 61, 78, 91, 128, 134, 138};

// The grid position (1..140) of a table entry (1..140).
int patchOfEntry(int entry);

} // namespace colours
