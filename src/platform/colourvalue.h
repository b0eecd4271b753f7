#pragma once
// The drawing layer's colour value: 0x00BBGGRR, that is red + 256 * green + 65536 * blue.
// It is what canvases, colour dialogs and swatches take; QImage pixels are 0xAARRGGBB.

#include <QColor>
#include <QRgb>
#include <cstdint>

namespace platform {

using ColourValue = std::uint32_t;

// The light blue that most tool windows give themselves.
inline constexpr ColourValue FormColour = 0xF0CCA8;

constexpr ColourValue rgbValue(int red, int green, int blue)
{
    return static_cast<ColourValue>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(ColourValue c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(ColourValue c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(ColourValue c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

// Opaque QImage pixel for a colour value, and back (alpha dropped).
constexpr QRgb toQRgb(ColourValue c)
{
    return qRgb(redOf(c), greenOf(c), blueOf(c));
}
constexpr ColourValue fromQRgb(QRgb p)
{
    return rgbValue(qRed(p), qGreen(p), qBlue(p));
}

inline QColor toQColor(ColourValue c)
{
    return QColor(redOf(c), greenOf(c), blueOf(c));
}
inline ColourValue fromQColor(const QColor &c)
{
    return rgbValue(c.red(), c.green(), c.blue());
}

} // namespace platform
