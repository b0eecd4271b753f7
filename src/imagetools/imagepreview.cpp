#include "imagetools/imagepreview.h"

#include "formats/bmp.h"
#include "formats/imagesizes.h"
#include "formats/jpeg.h"

#include <QFileInfo>
#include <QImageReader>

#include <cstdint>

namespace imagetools {

namespace {

QString sizeText(quint32 width, quint32 height)
{
    return QStringLiteral(" (%1x%2)").arg(width).arg(height);
}

// The picture loader: BMP, JPEG and icons; a null image for anything else or
// a file that does not decode.
QImage loadPicture(const QString &name, const QString &extension)
{
    if (extension == QLatin1String("bmp"))
        return formats::readBmpFile(name).image;
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        // A preview may show a damaged file as far as it decodes.
        return formats::decodeJpegFile(name, formats::JpegDataFaults::Tolerate).image;
    if (extension == QLatin1String("ico"))
        return QImageReader(name, "ico").read();
    return {};
}

// a x b / c rounded to the nearest whole number, a half to the even one.
int scaledSide(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const std::int64_t product = a * b;
    std::int64_t quotient = product / c;
    const std::int64_t twiceRest = 2 * (product % c);
    if (twiceRest > c || (twiceRest == c && quotient % 2 != 0))
        ++quotient;
    return static_cast<int>(quotient);
}

} // namespace

ImagePreview previewOf(const QString &name)
{
    ImagePreview preview;
    const QFileInfo info(name);
    if (name.isEmpty() || !info.isFile())
        return preview;
    const QString extension = info.suffix().toLower();
    if (extension == QLatin1String("gif")) {
        const formats::ImageSize size = formats::GetGIFSize(name);
        preview.label += sizeText(size.width, size.height);
        preview.lastWasGIF = true;
    } else if (extension == QLatin1String("png")) {
        // A PNG that cannot be opened shows the bare label, like any
        // file that cannot be read.
        const formats::SizeResult size = formats::GetPNGSize(name);
        if (size) {
            preview.label += sizeText(size.size.width, size.size.height);
            preview.lastWasPNG = true;
        }
    } else {
        preview.picture = loadPicture(name, extension);
        if (!preview.picture.isNull())
            preview.label += sizeText(static_cast<quint32>(preview.picture.width()),
                                      static_cast<quint32>(preview.picture.height()));
    }
    return preview;
}

QString previewText(const ImagePreview &preview)
{
    if (!preview.picture.isNull())
        return {};
    if (preview.lastWasGIF)
        return QStringLiteral("GIF Image");
    if (preview.lastWasPNG)
        return QStringLiteral("PNG Image");
    return {};
}

QRect pictureRect(QSize picture, const QRect &box)
{
    const std::int64_t w = picture.width();
    const std::int64_t h = picture.height();
    if (w <= 0 || h <= 0)
        return {};
    if (w <= box.width() && h <= box.height())
        return {box.left() + (box.width() - picture.width()) / 2,
                box.top() + (box.height() - picture.height()) / 2, picture.width(),
                picture.height()};
    // The side that meets the box first takes the box's full length.
    if (w * box.height() >= h * box.width())
        return {box.left(), box.top(), box.width(), scaledSide(h, box.width(), w)};
    return {box.left(), box.top(), scaledSide(w, box.height(), h), box.height()};
}

} // namespace imagetools
