#pragma once
// Width and height in pixels of BMP, GIF, JPEG and PNG files, each in a file
// form and a byte form.
//
// GIF and PNG files that are not of their kind give 0 x 0; a PNG file that
// cannot be opened is an error. BMP and JPEG files that cannot be decoded are
// errors. PNG sizes are the full 32 bits of the IHDR chunk.

#include <QByteArray>
#include <QString>

namespace formats {

struct ImageSize {
    quint32 width = 0;
    quint32 height = 0;
    friend bool operator==(const ImageSize &, const ImageSize &) = default;
};

struct SizeResult {
    ImageSize size;
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

// The size the BMP decoder reports; every header check of the decoder applies.
SizeResult GetBMPSize(const QString &fileName);
SizeResult GetBMPSize(const QByteArray &bytes);

// The full-scale size libjpeg reports after reading the markers up to the first scan.
SizeResult GetJPEGSize(const QString &fileName);
SizeResult GetJPEGSize(const QByteArray &bytes);

// The size of the first image descriptor (not the logical screen), found by
// walking the blocks: extensions are skipped by their sub-block lengths, the
// trailer or an unknown block ends the search with 0 x 0.
ImageSize GetGIFSize(const QString &fileName);
ImageSize GetGIFSize(const QByteArray &bytes);

SizeResult GetPNGSize(const QString &fileName);
ImageSize GetPNGSize(const QByteArray &bytes);

} // namespace formats
