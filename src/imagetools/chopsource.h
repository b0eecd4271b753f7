#pragma once
// The rows of a plain 24-bit BMP file as the chop tool cuts them: read one
// band of segments at a time, never the whole picture, and cut into segment
// files as the file holds them, with no image in between.

#include "formats/bmp.h"
#include "imagetools/chopsegments.h"

#include <QFile>
#include <QString>

#include <memory>

namespace imagetools {

class BmpFileRows : public ChopPixels {
public:
    // The rows of the file at path, or nothing when it is no plain 24-bit BMP
    // (or cannot be read): such a file is read whole as a picture instead,
    // which tells what is wrong with it.
    static std::unique_ptr<BmpFileRows> open(const QString &path);

    QSize size() const override;
    QString loadRows(int top, int height) override;
    formats::BytesResult encode(const QRect &rect, const ChopSaveName &name,
                                int quality) const override;

private:
    BmpFileRows(const QString &path, const formats::BmpInfo &info);
    QString readBand(std::int64_t length);
    QString readRange(std::int64_t from, std::int64_t length);
    // Row y of the picture in the band loaded.
    const uchar *rowAt(int y) const;

    QFile file_;
    formats::BmpInfo info_;
    formats::LargeBuffer band_;
    std::int64_t bandOffset_ = 0; // where in the file the band's first byte lies
};

} // namespace imagetools
