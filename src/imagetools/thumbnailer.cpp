#include "imagetools/thumbnailer.h"

#include "formats/bmp.h"
#include "formats/imagelimits.h"
#include "formats/jpeg.h"

#include <QFileInfo>

namespace imagetools {
namespace {

QImage reduced(const QImage &picture, QSize size)
{
    if (size.isEmpty())
        return {};
    if (picture.size() == size)
        return picture;
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

Thumbnail bmpThumbnail(const QByteArray &bytes, ThumbnailSizer sizer)
{
    const formats::ImageResult picture = formats::readBmp(bytes);
    if (!picture)
        return {{}, {}, picture.error};
    const QSize own = picture.image.size();
    return {own, reduced(picture.image, sizer(own.width(), own.height())), {}};
}

Thumbnail jpegThumbnail(const QByteArray &bytes, ThumbnailSizer sizer)
{
    const formats::JpegInfo info = formats::readJpegInfo(bytes);
    if (!info)
        return {{}, {}, info.error};
    const QSize own(info.width, info.height);
    const QSize size = sizer(info.width, info.height);
    // The smallest DCT scale that still gives at least the thumbnail's pixels.
    const formats::ImageResult picture = formats::decodeJpeg(bytes, size.width(), size.height());
    if (!picture)
        return {{}, {}, picture.error};
    return {own, reduced(picture.image, size), {}};
}

} // namespace

PictureKind pictureKindOf(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("bmp"))
        return PictureKind::Bmp;
    if (extension == QLatin1String("jpeg") || extension == QLatin1String("jpg"))
        return PictureKind::Jpeg;
    return PictureKind::Other;
}

Thumbnail makeThumbnail(const QByteArray &bytes, PictureKind kind, ThumbnailSizer sizer)
{
    switch (kind) {
    case PictureKind::Bmp:
        return bmpThumbnail(bytes, sizer);
    case PictureKind::Jpeg:
        return jpegThumbnail(bytes, sizer);
    case PictureKind::Other:
        break;
    }
    return {{}, {}, QStringLiteral("Not a BMP or JPEG file")};
}

Thumbnail makeThumbnailFile(const QString &path, ThumbnailSizer sizer)
{
    const PictureKind kind = pictureKindOf(path);
    if (kind == PictureKind::Other)
        return {{}, {}, QStringLiteral("Not a BMP or JPEG file: %1").arg(path)};
    const formats::BytesResult file = formats::readWholeFile(path);
    if (!file)
        return {{}, {}, file.error};
    return makeThumbnail(file.bytes, kind, sizer);
}

} // namespace imagetools
