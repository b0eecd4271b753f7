#include "formats/iconthumbnail.h"

#include <QBuffer>

#include <algorithm>

namespace formats {

ImageResult largestIconOfFirstGroup(ByteSource &source)
{
    const std::unique_ptr<IconList> icons = openIconList(source);
    if (icons->count() < 1)
        return {{}, QStringLiteral("No icons in file"), {}};
    return icons->largestImage(0);
}

QImage scaledToFit(const QImage &image, int side)
{
    if (image.width() <= side && image.height() <= side)
        return image;
    // The longer side becomes side; the other keeps the proportion, rounded,
    // and at least one pixel however thin the image.
    const std::int64_t longer = std::max(image.width(), image.height());
    const auto fitted = [&](std::int64_t length) {
        return static_cast<int>(std::max<std::int64_t>(1, (length * side + longer / 2) / longer));
    };
    // Scaling premultiplied keeps transparent pixels' colours out of the edges.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(fitted(image.width()), fitted(image.height()), Qt::IgnoreAspectRatio,
                Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

BytesResult encodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        return {{}, QStringLiteral("Cannot encode the image as PNG")};
    return {bytes, {}};
}

BytesResult iconThumbnailPng(ByteSource &source, int side)
{
    const ImageResult icon = largestIconOfFirstGroup(source);
    if (!icon)
        return {{}, icon.error};
    return encodePng(scaledToFit(icon.image, side));
}

} // namespace formats
