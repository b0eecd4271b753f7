#pragma once
// The two palettes of the browser colours window: where each cell is drawn
// and which colour a click answers to.

#include "platform/canvas.h"

#include <QString>

#include <optional>

namespace colours {

inline constexpr int PaletteCellSize = 20;
inline constexpr int WebColumns = 12;
inline constexpr int WebRows = 18;
inline constexpr int WebLeft = 300;
inline constexpr int MacColumns = 2;
inline constexpr int MacRows = 20;
inline constexpr int MacLeft = 560;
inline constexpr int PaletteTop = 20;

// The box a cell is drawn in; neighbouring cells meet, leaving no gap.
platform::Box webCellBox(int column, int row);
platform::Box macCellBox(int column, int row);

// Web entry 12 * row + column, Macintosh entry 2 * row + column.
QString webCellHex(int column, int row);
QString macCellHex(int column, int row);

// The colour under (x, y); none between and around the palettes.
std::optional<QString> paletteColourAt(int x, int y);

} // namespace colours
