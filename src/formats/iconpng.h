#pragma once
// The PNG images of newer icons, checked chunk by chunk against the bytes
// present before any PNG decoder sees them. A decoder trusts a chunk's length
// and allocates what it claims, and inflates image data for as long as the
// stream runs; here every length is held to the bytes that are there and the
// image data to what the image's rows take.

#include "formats/bytereader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace formats {

// An icon directory gives each side in one byte, 0 meaning 256: no icon image
// of a real file is larger.
inline constexpr std::int64_t MaxIconPngSide = 256;

struct IconPng {
    std::int64_t width = 0;
    std::int64_t height = 0;
    // What the decoder is given: the signature, IHDR, PLTE and tRNS, the run of
    // IDAT chunks and IEND, each as stored. The other ancillary chunks (text,
    // colour profiles, ...) change no pixel and are left out, so that none of
    // them is allocated or inflated.
    QByteArray decodable;
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

// Checks a whole PNG file: the signature; every chunk's length below 2^31 and
// within the bytes left; IHDR first, 13 bytes long, with a size of 1 to
// MaxIconPngSide on each side and a valid bit depth for its colour type; a
// palette where the colour type needs one; one unbroken run of IDAT chunks
// whose stream inflates to the rows' size and to at most twice that; IEND
// after them. Bytes after IEND are ignored, as PNG decoders do.
IconPng checkIconPng(const ByteReader &bytes);

// The bytes of the filtered rows a PNG of this size and layout holds (a
// filter byte and the packed pixels per row, per pass when interlaced).
std::int64_t pngImageDataSize(std::int64_t width, std::int64_t height, int bitsPerPixel,
                              bool interlaced);

} // namespace formats
