/*
 * Draws and hit-tests both palettes from the same origins and cell size, so a click finds the cell
 * painted there and its entry number gives the colour.
 */
#include "colours/palettegrid.h"

#include "colours/palettes.h"

namespace colours {

namespace {

platform::Box cellBox(int left, int column, int row)
{
    const int x = left + PaletteCellSize * column;
    const int y = PaletteTop + PaletteCellSize * row;
    return {x, y, x + PaletteCellSize, y + PaletteCellSize};
}

bool inside(int v, int first, int count)
{
    return v >= first && v < first + count * PaletteCellSize;
}

} // namespace

platform::Box webCellBox(int column, int row)
{
    return cellBox(WebLeft, column, row);
}

platform::Box macCellBox(int column, int row)
{
    return cellBox(MacLeft, column, row);
}

QString webCellHex(int column, int row)
{
    return webPaletteHex(WebColumns * row + column);
}

QString macCellHex(int column, int row)
{
    return macPaletteHex(MacColumns * row + column);
}

std::optional<QString> paletteColourAt(int x, int y)
{
    // Division truncates towards zero, so a y just above the palettes also gives row 0; the inside
    // tests below reject it.
    const int row = (y - PaletteTop) / PaletteCellSize;
    // The point (345, 65) is column 2, row 2, which is web entry 26.
    if (inside(x, WebLeft, WebColumns) && inside(y, PaletteTop, WebRows))
        return webCellHex((x - WebLeft) / PaletteCellSize, row);
    if (inside(x, MacLeft, MacColumns) && inside(y, PaletteTop, MacRows))
        return macCellHex((x - MacLeft) / PaletteCellSize, row);
    return std::nullopt;
}

} // namespace colours
