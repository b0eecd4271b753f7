#pragma once
// The picture a file manager shows for a program, a library or an icon file:
// the first icon of the file at its largest image, brought down to the size
// asked for and stored as a PNG with its transparency.

#include "formats/iconread.h"
#include "formats/wholefile.h"

#include <QImage>

namespace formats {

// The first icon of a PE, NE or .ico file at the size of its largest image
// (the most pixels, then the highest depth), ARGB32. Only the headers and
// that one image are read. The error is "No icons in file" for a file that
// holds none or is no such file.
ImageResult largestIconOfFirstGroup(ByteSource &source);

// The image within side x side: scaled down smoothly, its aspect kept, when
// it is larger; as it is otherwise. side must be at least 1.
QImage scaledToFit(const QImage &image, int side);

// image as a PNG file of 8-bit RGBA.
BytesResult encodePng(const QImage &image);

// The thumbnail of a file as PNG bytes: largestIconOfFirstGroup within
// side x side.
BytesResult iconThumbnailPng(ByteSource &source, int side);

} // namespace formats
