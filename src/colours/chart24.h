#pragma once
// What the 24-bit colour editor computes without its window: the colour chart
// painted on the surface and its hit test, the checks of the component and
// hex value fields, the rounding to browser-safe levels and the Enter chain.

#include "platform/canvas.h"
#include "shell/colourtext.h"

#include <QString>

#include <optional>

namespace colours {

// Six columns of 32 cells; a cell is 20 x 10 with gaps to the next one.
inline constexpr int ChartLeft = 360;
inline constexpr int ChartTop = 12;
inline constexpr int ChartColumnPitch = 40;
inline constexpr int ChartRowPitch = 13;
inline constexpr int ChartCellWidth = 20;
inline constexpr int ChartCellHeight = 10;
inline constexpr int ChartColumns = 6;
inline constexpr int ChartRows = 32;

struct ChartCell {
    int column = 0;
    int row = 0;
    friend bool operator==(const ChartCell &, const ChartCell &) = default;
};

// Column c holds green 51 c; the upper 16 rows raise red and blue together,
// the lower 16 raise red while blue falls.
shell::Rgb chartCellRgb(ChartCell cell);
QString chartCellHex(ChartCell cell);
platform::Box chartCellBox(ChartCell cell);

// The cell under a surface point: its painted area and the edge line just
// past its right and bottom sides answer, the gaps between cells do not.
std::optional<ChartCell> chartCellAt(int x, int y);

// A decimal component as typed: leading blanks and one sign allowed, then
// digits to the end; nothing when it is not a number or outside 0..255.
std::optional<int> decimalComponent(const QString &text);
// A hex component padded on the left to two digits (empty gives 00);
// nothing when a character is not a hex digit.
std::optional<QString> paddedHexComponent(const QString &text);
// A hex value of five digits gets one leading zero; nothing unless that
// makes six hex digits.
std::optional<QString> paddedHexValue(const QString &text);

enum class Component { Red = 0, Green = 1, Blue = 2 };
// The colour hex with one component's pair replaced.
QString withComponentPair(const QString &hex, Component component, const QString &pair);

// Every component rounded to the nearest multiple of 51.
QString browserSafeHex(const QString &hex);

enum class Side { Fore, Back };
enum class FieldKind { RedDecimal, GreenDecimal, BlueDecimal, RedHex, GreenHex, BlueHex, HexValue };

struct FieldId {
    Side side = Side::Fore;
    FieldKind kind = FieldKind::RedDecimal;
    friend bool operator==(const FieldId &, const FieldId &) = default;
};

// Where Enter moves the focus: down each column, then over to the other
// side's matching field, or back to the top of this side while the other
// side is locked.
FieldId enterTarget(FieldId from, bool foreLocked, bool backLocked);

} // namespace colours
