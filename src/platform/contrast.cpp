/*
 * Turns a colour into a relative luminance, two luminances into a ratio, and steps through greys
 * to find disabled text that still reads.
 */
#include "platform/contrast.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

constexpr double ReadableContrast = 4.5;

} // namespace

double relativeLuminance(const QColor &colour)
{
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor disabledTextColour(const QColor &background)
{
    // On a dark background the text goes light instead.
    const bool dark = relativeLuminance(background) < 0.18;
    QColor best = dark ? QColor(Qt::white) : QColor(Qt::black);
    // Each step moves the grey towards the background, so contrast falls and the last passing grey
    // is kept. On white, 118 gives about 4.54 and 119 about 4.48, so 118 is returned.
    for (int level = 0; level <= 255; ++level) {
        const int grey = dark ? 255 - level : level;
        const QColor candidate(grey, grey, grey);
        if (contrastRatio(candidate, background) < ReadableContrast)
            break;
        best = candidate;
    }
    return best;
}

} // namespace platform
