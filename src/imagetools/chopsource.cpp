#include "imagetools/chopsource.h"

#include "formats/jpeg.h"

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include <unistd.h>

namespace imagetools {

std::unique_ptr<BmpFileRows> BmpFileRows::open(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential() || file.size() <= 0)
        return nullptr;
    // The headers are read through a map of the file, so that they are
    // checked against its true size; only their pages are touched.
    uchar *mapped = file.map(0, file.size());
    if (mapped == nullptr)
        return nullptr;
    const formats::BmpInfo info = formats::readBmpInfo(mapped, static_cast<qsizetype>(file.size()));
    file.unmap(mapped);
    if (!info || !info.plainBgr24)
        return nullptr;
    std::unique_ptr<BmpFileRows> rows(new BmpFileRows(path, info));
    if (!rows->file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return nullptr;
    return rows;
}

BmpFileRows::BmpFileRows(const QString &path, const formats::BmpInfo &info)
    : file_(path), info_(info)
{
}

QSize BmpFileRows::size() const
{
    return {static_cast<int>(info_.width), static_cast<int>(info_.height)};
}

// Rows top ... top + height - 1 lie in one stretch of the file, either way
// the rows run; the stretch ends with a row's pixels, as the last row of a
// file may lack its padding.
QString BmpFileRows::loadRows(int top, int height)
{
    const std::int64_t step = info_.rowStep;
    const std::int64_t firstRow = step > 0 ? top : top + height - 1;
    bandOffset_ = info_.topRowOffset + firstRow * step;
    const std::int64_t length = (height - 1) * std::abs(step) + info_.width * 3;
    if (band_.size() < length) {
        band_ = {};
        band_ = formats::LargeBuffer(static_cast<qsizetype>(length));
        if (band_.isNull())
            return QStringLiteral("Not enough memory for %1 rows of %2 pixels")
                .arg(height)
                .arg(info_.width);
    }
    return readBand(length);
}

// The band in slices on a few threads: a single copy out of the system's
// cache is slower than the encoding of the band that follows.
QString BmpFileRows::readBand(std::int64_t length)
{
    constexpr std::int64_t SliceBytes = std::int64_t{1} << 20;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const auto slices =
        static_cast<int>(std::clamp<std::int64_t>(length / SliceBytes, 1, std::min(cores, 8)));
    std::vector<QString> errors(static_cast<std::size_t>(slices));
    const auto readSlice = [&](int slice) {
        const std::int64_t begin = length * slice / slices;
        const std::int64_t end = length * (slice + 1) / slices;
        errors[static_cast<std::size_t>(slice)] = readRange(begin, end - begin);
    };
    std::vector<std::thread> threads;
    for (int slice = 1; slice < slices; ++slice)
        threads.emplace_back(readSlice, slice);
    readSlice(0);
    for (std::thread &thread : threads)
        thread.join();
    for (const QString &error : errors)
        if (!error.isEmpty())
            return error;
    return {};
}

// Bytes at from ... from + length - 1 of the band.
QString BmpFileRows::readRange(std::int64_t from, std::int64_t length)
{
    std::int64_t done = 0;
    while (done < length) {
        const ssize_t got =
            ::pread(file_.handle(), band_.data() + from + done,
                    static_cast<std::size_t>(length - done), bandOffset_ + from + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return QStringLiteral("Cannot read %1: %2")
                .arg(file_.fileName(), qt_error_string(errno));
        if (got == 0) // the file was cut short since its headers were read
            return QStringLiteral("%1: BMP pixel data are cut short").arg(file_.fileName());
        done += got;
    }
    return {};
}

const uchar *BmpFileRows::rowAt(int y) const
{
    return band_.data() + (info_.topRowOffset + y * info_.rowStep - bandOffset_);
}

formats::BytesResult BmpFileRows::encode(const QRect &rect, const ChopSaveName &name,
                                         int quality) const
{
    const uchar *top = rowAt(rect.top()) + std::ptrdiff_t{3} * rect.left();
    const auto step = static_cast<qsizetype>(info_.rowStep);
    return name.isJpeg() ? formats::encodeJpegBgr24(top, step, rect.width(), rect.height(), quality)
                         : formats::writeBmp24Rows(top, step, rect.width(), rect.height());
}

} // namespace imagetools
