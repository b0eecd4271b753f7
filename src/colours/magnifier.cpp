/*
 * Works out what the screen picker reads and shows, using plain values in and out and keeping no
 * state between calls. For a pointer position, screenHolding picks the screen and captureSquare
 * places the block to read on it. The captured image then goes to pickedHex for the colour and to
 * magnify for the enlarged view. hueStripColours stands apart from that path and depends on the
 * strip's width alone.
 */
#include "colours/magnifier.h"

#include "shell/colourtext.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace colours {

namespace {

// Squared distance from a point to a rectangle, zero inside it.
std::int64_t distanceSquared(const QRect &r, QPoint p)
{
    // QRect's right() and bottom() are the last pixel inside, so a point on that pixel has
    // distance 0 and the next one 1. The operands are widened before subtracting so that far-apart
    // coordinates cannot overflow an int.
    const std::int64_t dx = std::max(
        {std::int64_t{r.left()} - p.x(), std::int64_t{0}, std::int64_t{p.x()} - r.right()});
    const std::int64_t dy = std::max(
        {std::int64_t{r.top()} - p.y(), std::int64_t{0}, std::int64_t{p.y()} - r.bottom()});
    return dx * dx + dy * dy;
}

// One edge of the block: raised to the screen's first pixel, then lowered
// so that the block ends inside the screen.
int pushInside(int start, int screenStart, int screenLength)
{
    if (start < screenStart)
        start = screenStart;
    // On a screen starting at 0 and 1920 wide, a pointer at 1918 gives start 1913. The block would
    // end at 1924, so start drops to 1909.
    if (start + CaptureSize > screenStart + screenLength)
        start = screenStart + screenLength - CaptureSize;
    return start;
}

int component(int value)
{
    return std::clamp(value, 0, 255);
}

// Bar t (0 .. n - 1) of each of the six segments.
platform::ColourValue hueBar(int segment, int t, int n, int h)
{
    // With a width of 62, n is 10, h is 2, o is 8 and s is 25. Bar 3 then has green 28 * 3 + 8 =
    // 92 in segment 0 and red 255 - 75 + 2 = 182 in segment 1. The last bar is set outright
    // because the integer steps need not land on 0 or 255.
    const int o = n - h;
    const int s = 255 / n;
    const bool last = t == n - 1;
    switch (segment) {
    case 0: {
        const int green = t == 0 ? 0 : last ? 255 : (255 / (n - 1)) * t + o;
        return platform::rgbValue(255, component(green), 0);
    }
    case 1:
        return platform::rgbValue(component(last ? 0 : 255 - s * t + h), 255, 0);
    case 2:
        return platform::rgbValue(0, 255, component(last ? 255 : s * t + o));
    case 3:
        return platform::rgbValue(0, component(last ? 0 : 255 - s * t + h), 255);
    case 4:
        return platform::rgbValue(component(last ? 255 : s * t + o), 0, 255);
    default:
        return platform::rgbValue(255, 0, component(last ? 0 : 255 - s * t + h));
    }
}

} // namespace

QRect screenHolding(const QList<QRect> &screens, QPoint point)
{
    QRect nearest;
    std::int64_t best = INT64_MAX;
    for (const QRect &screen : screens) {
        const std::int64_t d = distanceSquared(screen, point);
        // The strict comparison keeps the earlier screen when two are equally near.
        if (d < best) {
            best = d;
            nearest = screen;
        }
    }
    return nearest;
}

QRect captureSquare(QPoint pointer, const QRect &screen)
{
    const int left = pushInside(pointer.x() - CaptureCentre, screen.x(), screen.width());
    const int top = pushInside(pointer.y() - CaptureCentre, screen.y(), screen.height());
    return {left, top, CaptureSize, CaptureSize};
}

QString pickedHex(const QImage &capture)
{
    // A null or too small capture has no centre pixel and is reported as black.
    if (!capture.valid(CaptureCentre, CaptureCentre))
        return shell::RGBToHex({0, 0, 0});
    const QRgb p = capture.pixel(CaptureCentre, CaptureCentre);
    return shell::RGBToHex({qRed(p), qGreen(p), qBlue(p)});
}

QImage magnify(const QImage &capture)
{
    QImage magnified(MagnifiedSize, MagnifiedSize, QImage::Format_RGB32);
    magnified.fill(Qt::black);
    const QImage source = capture.convertToFormat(QImage::Format_RGB32);
    // A capture larger than the block is cut to it, which keeps the writes inside the magnified
    // image; a smaller one leaves the black fill showing.
    const int columns = std::min(source.width(), CaptureSize);
    const int rows = std::min(source.height(), CaptureSize);
    for (int y = 0; y < rows * Zoom; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y / Zoom));
        auto *out = reinterpret_cast<QRgb *>(magnified.scanLine(y));
        for (int x = 0; x < columns * Zoom; ++x)
            out[x] = in[x / Zoom];
    }
    // The cross: nine pixels each way through the middle of the centre square.
    const int middle = CaptureCentre * Zoom + Zoom / 2;
    // The middle is 5 * 5 + 2 = 27, so the arms run from 23 to 31 and reach two pixels beyond the
    // centre square's 25 to 29.
    for (int d = -4; d <= 4; ++d) {
        magnified.setPixel(middle, middle + d, qRgb(0, 0, 0));
        magnified.setPixel(middle + d, middle, qRgb(0, 0, 0));
    }
    return magnified;
}

std::vector<platform::ColourValue> hueStripColours(int width)
{
    std::vector<platform::ColourValue> bars;
    // From 12 up each segment has at least two bars, so hueBar's divisors are not zero.
    if (width < 12)
        return bars;
    const int n = width / 6;
    const int h = width % 6;
    bars.reserve(static_cast<std::size_t>(width));
    for (int segment = 0; segment < 6; ++segment)
        for (int t = 0; t < n; ++t)
            bars.push_back(hueBar(segment, t, n, h));
    // A width of 14 gets 12 bars plus 2 red ones; a width of 13 stays at 12 entries.
    if (h >= 2)
        bars.insert(bars.end(), static_cast<std::size_t>(h), platform::rgbValue(255, 0, 0));
    return bars;
}

} // namespace colours
