#pragma once
// Contrast of text on its background as the web's accessibility guidelines
// measure it: 1 (none) to 21 (black on white); large text needs 3, other
// text 4.5.

#include <QColor>

namespace platform {

double relativeLuminance(const QColor &colour);
double contrastRatio(const QColor &a, const QColor &b);

// The grey for disabled text on this background: as light as it may be while
// the text keeps a contrast of 4.5, so it reads as disabled and still reads.
QColor disabledTextColour(const QColor &background);

} // namespace platform
