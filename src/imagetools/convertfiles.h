#pragma once
// What the BMP and JPEG converter does to files, without its window: the
// check of the output name and the two conversions.

#include "formats/imagelimits.h"

#include <QString>

#include <functional>

namespace imagetools {

// An output path is refused when it holds more than one "." anywhere,
// folders included: "out.bmp." and ".../my.pictures/out.jpg" are refused.
bool outputNameAccepted(const QString &path);

// Reads the input as a BMP, then asks for the quality (only when the input
// was read) and writes a 24-bit colour JPEG at it.
formats::WriteResult bmpToJpeg(const QString &input, const QString &output,
                               const std::function<int()> &askQuality);

// Decodes the input JPEG at full size and writes it as a 24-bit BMP.
formats::WriteResult jpegToBmp(const QString &input, const QString &output);

} // namespace imagetools
