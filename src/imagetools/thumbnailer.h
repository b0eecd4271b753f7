#pragma once
// Thumbnails of BMP and JPEG files: each file is read and decoded once and
// its picture reduced at once, so no full-size picture outlives the call. A
// JPEG far larger than its thumbnail is decoded at 1/2, 1/4 or 1/8 scale;
// the picture's size is still the one the file gives.

#include "imagetools/thumbnailgrid.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace imagetools {

enum class PictureKind { Other, Bmp, Jpeg };

// By the lower-case extension: ".bmp" is a BMP, ".jpeg" and ".jpg" are JPEGs.
PictureKind pictureKindOf(const QString &fileName);

struct Thumbnail {
    QSize pictureSize; // W x H of the picture in the file
    QImage image;      // RGB32, the size the sizer gave; null when a side is 0
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

// The thumbnail's size for a picture of width x height.
using ThumbnailSizer = QSize (*)(int width, int height);

Thumbnail makeThumbnail(const QByteArray &bytes, PictureKind kind,
                        ThumbnailSizer sizer = thumbnailSize);
// The kind comes from the file name.
Thumbnail makeThumbnailFile(const QString &path, ThumbnailSizer sizer = thumbnailSize);

} // namespace imagetools
