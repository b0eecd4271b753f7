#pragma once
// The 16-colour icon file the tool saves: one 32 x 32 image, 4 bits per
// pixel in the sixteen standard colours, with its transparency mask; 766
// bytes in all whatever the depth of the icon it came from.

#include "formats/imagelimits.h"
#include "formats/wholefile.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>

namespace formats {

inline constexpr int Ico16FileSize = 766;

// The sixteen colours of the standard palette, in palette order.
inline constexpr std::array<QRgb, 16> StandardColours = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

// The palette index nearest to colour (the alpha is ignored): the smallest
// sum of squared differences, the lower index of two equally near.
int nearestStandardColour(QRgb colour);

// The icon file's bytes. An icon of another size is scaled to 32 x 32;
// pixels less than half opaque go into the mask.
QByteArray encodeIco16(const QImage &icon);

// Writes encodeIco16's bytes through a temporary file that replaces the old
// one only when complete.
WriteResult writeIco16File(const QImage &icon, const QString &path);

} // namespace formats
