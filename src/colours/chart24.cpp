/*
 * Holds the rules behind a colour chart and its entry fields, with no state and no drawing. One
 * group turns a chart cell into a colour or a box, and a point back into a cell; another checks
 * and pads typed values, with an empty optional meaning refused input; enterTarget decides which
 * field comes next.
 */
#include "colours/chart24.h"

#include "colours/palettes.h"

namespace colours {

namespace {

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

bool allHexDigits(const QString &text)
{
    for (QChar c : text)
        if (!isHexDigit(c))
            return false;
    return true;
}

} // namespace

shell::Rgb chartCellRgb(ChartCell cell)
{
    // Red climbs by 17 a row and starts again at the lower half. Blue climbs with it above, then
    // falls from 255: the first lower row has red 0 and blue 255.
    const int half = ChartRows / 2;
    const int step = cell.row % half;
    const int blue = cell.row < half ? 17 * cell.row : 255 - 17 * (cell.row - half);
    return {17 * step, 51 * cell.column, blue};
}

QString chartCellHex(ChartCell cell)
{
    return shell::RGBToHex(chartCellRgb(cell));
}

platform::Box chartCellBox(ChartCell cell)
{
    const int x = ChartLeft + ChartColumnPitch * cell.column;
    const int y = ChartTop + ChartRowPitch * cell.row;
    return {x, y, x + ChartCellWidth, y + ChartCellHeight};
}

std::optional<ChartCell> chartCellAt(int x, int y)
{
    // Tested before dividing: points left of or above the chart would
    // otherwise fall into column or row 0.
    if (x < ChartLeft || y < ChartTop)
        return std::nullopt;
    const int column = (x - ChartLeft) / ChartColumnPitch;
    const int row = (y - ChartTop) / ChartRowPitch;
    if (column >= ChartColumns || row >= ChartRows)
        return std::nullopt;
    // Points in the gap between cells belong to none; an offset equal to the cell's width still
    // counts as inside, and likewise for the height.
    if ((x - ChartLeft) - ChartColumnPitch * column > ChartCellWidth)
        return std::nullopt;
    if ((y - ChartTop) - ChartRowPitch * row > ChartCellHeight)
        return std::nullopt;
    return ChartCell{column, row};
}

std::optional<int> decimalComponent(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < '0' || u > '9')
            return std::nullopt;
        // The limit is checked after each digit, so a long entry stops before value can overflow.
        value = value * 10 + (u - '0');
        if (value > 255)
            return std::nullopt;
    }
    // A minus is accepted only on zero: "-0" gives 0, "-5" gives nothing.
    if (negative && value != 0)
        return std::nullopt;
    return value;
}

std::optional<QString> paddedHexComponent(const QString &text)
{
    const QString padded = text.rightJustified(2, u'0');
    if (!allHexDigits(padded))
        return std::nullopt;
    return padded.toUpper();
}

std::optional<QString> paddedHexValue(const QString &text)
{
    // At most one zero is added: "ABCDE" becomes "0ABCDE", while four digits become five and are
    // refused.
    const QString padded = text.size() < 6 ? QStringLiteral("0") + text : text;
    if (padded.size() != 6 || !allHexDigits(padded))
        return std::nullopt;
    return padded.toUpper();
}

QString withComponentPair(const QString &hex, Component component, const QString &pair)
{
    QString result = hex;
    // A component whose value is 1 starts at character 2, so "FF" put into "112233" gives
    // "11FF33".
    result.replace(2 * static_cast<qsizetype>(component), 2, pair);
    return result;
}

QString browserSafeHex(const QString &hex)
{
    const shell::Rgb rgb = shell::HexToRGB(hex);
    return shell::RGBToHex(
        {nearestWebLevel(rgb.red), nearestWebLevel(rgb.green), nearestWebLevel(rgb.blue)});
}

FieldId enterTarget(FieldId from, bool foreLocked, bool backLocked)
{
    const Side other = from.side == Side::Fore ? Side::Back : Side::Fore;
    // Only the other side's lock matters here. After blue the move crosses to the other side's
    // red, or wraps to red on the same side when the other is locked.
    const bool otherLocked = from.side == Side::Fore ? backLocked : foreLocked;
    switch (from.kind) {
    case FieldKind::RedDecimal:
        return {from.side, FieldKind::GreenDecimal};
    case FieldKind::GreenDecimal:
        return {from.side, FieldKind::BlueDecimal};
    case FieldKind::BlueDecimal:
        return {otherLocked ? from.side : other, FieldKind::RedDecimal};
    case FieldKind::RedHex:
        return {from.side, FieldKind::GreenHex};
    case FieldKind::GreenHex:
        return {from.side, FieldKind::BlueHex};
    case FieldKind::BlueHex:
        return {otherLocked ? from.side : other, FieldKind::RedHex};
    case FieldKind::HexValue:
        break;
    }
    if (otherLocked)
        return {from.side, FieldKind::RedDecimal};
    return {other, FieldKind::HexValue};
}

} // namespace colours
