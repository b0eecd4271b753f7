#pragma once
// JPEG files through libjpeg: decoding to RGB32 (colour, grey, CMYK and YCCK),
// optionally at a reduced DCT scale for thumbnails, a header-only look at the
// size, and encoding of 24-bit colour at a given quality.
//
// A file cut short after its header, or with damaged data, is refused by a
// full-size decode with the library's text ("Premature end of JPEG file"), so
// that no half-grey picture is converted; a decode may instead tolerate it, as
// a reduced one does: the picture as far as its data go, grey below, and the
// library's text as the warning. Any other fault is an error with the
// library's own text.

#include "formats/bmp.h"
#include "formats/imagelimits.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdio>

namespace formats {

struct JpegInfo {
    int width = 0;
    int height = 0;
    int components = 0; // 1 grey, 3 colour, 4 CMYK or YCCK
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

// Reads the markers up to the first scan, decodes nothing.
JpegInfo readJpegInfo(const uchar *data, qsizetype size);
inline JpegInfo readJpegInfo(const QByteArray &bytes)
{
    return readJpegInfo(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
}

enum class JpegDataFaults { Refuse, Tolerate };

// Full size.
ImageResult decodeJpeg(const uchar *data, qsizetype size,
                       JpegDataFaults faults = JpegDataFaults::Refuse);
// At the largest reduction of 1/2, 1/4, 1/8 that is still at least minWidth x
// minHeight; full size when none is. Data faults are tolerated.
ImageResult decodeJpeg(const uchar *data, qsizetype size, int minWidth, int minHeight);
inline ImageResult decodeJpeg(const QByteArray &bytes,
                              JpegDataFaults faults = JpegDataFaults::Refuse)
{
    return decodeJpeg(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(), faults);
}
inline ImageResult decodeJpeg(const QByteArray &bytes, int minWidth, int minHeight)
{
    return decodeJpeg(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(), minWidth,
                      minHeight);
}
ImageResult decodeJpegFile(const QString &path, JpegDataFaults faults = JpegDataFaults::Refuse);

// The same two reads from an open file, from where it stands: the library
// reads the file as it decodes, so no copy of the whole file is made. The
// header, the outcome and, where the data hold no fault, every pixel are
// those of the bytes read whole; past damaged data the rows and the fault
// named may differ, as the library meets the damage on its fast or its slow
// path by where the pieces of the file end.
JpegInfo readJpegInfo(std::FILE *file);
ImageResult decodeJpeg(std::FILE *file, int minWidth, int minHeight);
// Through them, the file opened by name.
JpegInfo readJpegInfoFile(const QString &path);
ImageResult decodeJpegFile(const QString &path, int minWidth, int minHeight);

// Full size, data faults refused, straight into the bottom-up rows of a
// 24-bit BMP file: the bytes writeBmp24 gives for the decodeJpeg image,
// without that image.
Bmp24File decodeJpegToBmp24(const uchar *data, qsizetype size);
inline Bmp24File decodeJpegToBmp24(const QByteArray &bytes)
{
    return decodeJpegToBmp24(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
}

// The reduction (1, 2, 4 or 8) that decodeJpeg picks for a width x height image.
int jpegScaleDenominator(int width, int height, int minWidth, int minHeight);

// Baseline 24-bit colour at quality 1..100 (values outside are clamped); every
// other setting is the library's default. Alpha is dropped.
BytesResult encodeJpeg(const QImage &image, int quality);
WriteResult encodeJpegFile(const QImage &image, int quality, const QString &path);

// The same encoding straight from rows of blue, green, red bytes as a 24-bit
// BMP file holds them, without making an image first: the top row at topRow
// and rowStep bytes from each row to the one below it (negative for rows
// stored bottom-up). The caller vouches that every row lies in its buffer.
BytesResult encodeJpegBgr24(const uchar *topRow, qsizetype rowStep, int width, int height,
                            int quality);

} // namespace formats
