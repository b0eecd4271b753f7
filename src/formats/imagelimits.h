#pragma once
// What the readers of outside image files accept and what they hand back.
// A file claiming more than these dimensions is refused before anything is
// allocated for it: at 2^28 pixels an RGB32 image already takes 1 GiB.

#include "formats/wholefile.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace formats {

inline constexpr std::int64_t MaxImageSide = 65535;
inline constexpr std::int64_t MaxImagePixels = std::int64_t{1} << 28;

// Empty when an image of width x height may be allocated, else the reason.
inline QString imageSizeError(std::int64_t width, std::int64_t height)
{
    if (width < 1 || height < 1)
        return QStringLiteral("Image has no pixels: %1 x %2").arg(width).arg(height);
    if (width > MaxImageSide || height > MaxImageSide || width * height > MaxImagePixels)
        return QStringLiteral("Image too large: %1 x %2").arg(width).arg(height);
    return {};
}

// A decoded image, or the reason there is none. A warning means the image was
// decoded although its data had a fault (a JPEG cut short, for example).
struct ImageResult {
    QImage image;
    QString error;
    QString warning;
    explicit operator bool() const { return error.isEmpty(); }
};

} // namespace formats
