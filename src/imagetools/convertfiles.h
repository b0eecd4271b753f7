#pragma once
// What the BMP and JPEG converter does to files, without its window: the
// check of the output name and the two conversions.

#include "formats/bmp.h"
#include "formats/imagelimits.h"
#include "formats/largebuffer.h"

#include <QImage>
#include <QString>

#include <functional>

namespace imagetools {

// An output path is refused when its file name holds more than one ".":
// "out.bmp." is refused, ".../my.pictures/out.jpg" accepted.
bool outputNameAccepted(const QString &path);

// Reads the input as a BMP, then asks for the quality (only when the input
// was read) and writes a 24-bit colour JPEG at it.
formats::WriteResult bmpToJpeg(const QString &input, const QString &output,
                               const std::function<int()> &askQuality);

// The two halves of bmpToJpeg, for a window that reads and writes on a
// worker thread and asks for the quality in between.

// A BMP file read and checked for the JPEG encoder: a plain 24-bit file
// keeps its bytes, whose rows go to the encoder as they stand; any other
// is decoded.
struct BmpForJpeg {
    formats::LargeFile file; // a plain 24-bit file, else empty
    formats::BmpInfo info;
    QImage picture; // a file of any other form, decoded
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};
BmpForJpeg readBmpForJpeg(const QString &input);
// Encodes what was read as a 24-bit colour JPEG at quality and writes it.
formats::WriteResult writeBmpAsJpeg(const BmpForJpeg &bmp, const QString &output, int quality);

// Decodes the input JPEG at full size and writes it as a 24-bit BMP.
formats::WriteResult jpegToBmp(const QString &input, const QString &output);

} // namespace imagetools
