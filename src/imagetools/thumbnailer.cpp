#include "imagetools/thumbnailer.h"

#include "formats/bmp.h"
#include "formats/imagelimits.h"
#include "formats/jpeg.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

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

// The same, the file read by the decoder as it goes rather than whole first:
// a 4000 x 3000 photograph holds some 3 MB, which would be copied into fresh
// memory only to be read once.
Thumbnail jpegThumbnailFile(const QString &path, ThumbnailSizer sizer)
{
    const formats::JpegInfo info = formats::readJpegInfoFile(path);
    if (!info)
        return {{}, {}, info.error};
    const QSize own(info.width, info.height);
    const QSize size = sizer(info.width, info.height);
    const formats::ImageResult picture = formats::decodeJpegFile(path, size.width(), size.height());
    if (!picture)
        return {{}, {}, picture.error};
    return {own, reduced(picture.image, size), {}};
}

// What decoding a picture takes at most, from its header: the picture at the
// scale it is decoded at, 4 bytes a pixel, and its thumbnail.
qint64 decodingBytes(qint64 width, qint64 height)
{
    if (formats::imageSizeError(width, height).isEmpty())
        return width * height * 4 + qint64{4} * 100 * 100;
    return 0; // refused before anything is allocated
}

qint64 bmpDecodingBytes(const QByteArray &bytes)
{
    const formats::BmpInfo info = formats::readBmpInfo(bytes);
    return decodingBytes(info.width, info.height);
}

// A JPEG is decoded at a reduced scale.
qint64 jpegDecodingBytes(const QString &path, ThumbnailSizer sizer)
{
    const formats::JpegInfo info = formats::readJpegInfoFile(path);
    if (!info)
        return 0;
    const QSize size = sizer(info.width, info.height);
    const int denominator =
        formats::jpegScaleDenominator(info.width, info.height, size.width(), size.height());
    return decodingBytes((info.width + denominator - 1) / denominator,
                         (info.height + denominator - 1) / denominator);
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
    if (kind == PictureKind::Jpeg)
        return jpegThumbnailFile(path, sizer);
    const formats::BytesResult file = formats::readWholeFile(path);
    if (!file)
        return {{}, {}, file.error};
    return makeThumbnail(file.bytes, kind, sizer);
}

// What the workers and the batch share; it lives as long as either does.
struct ThumbnailBatch::Shared {
    QStringList paths;
    ThumbnailSizer sizer = thumbnailSize;
    std::atomic<int> nextFile{0};
    std::atomic<bool> cancelled{false};

    std::mutex lock;
    std::condition_variable budgetFreed;
    std::vector<std::optional<Thumbnail>> done;
    // The bytes of the files being read and decoded at once, and the files
    // that hold them; the lowest of those may always go on, so the budget
    // never stops the batch.
    qint64 budgetUsed = 0;
    std::vector<int> holders;
    ThumbnailBatch *receiver = nullptr; // cleared, under the lock, before it goes
    std::vector<std::thread> workers;

    static constexpr qint64 Budget = qint64{1} << 30;

    void acquire(int index, qint64 bytes)
    {
        std::unique_lock<std::mutex> held(lock);
        budgetFreed.wait(held, [&] {
            return cancelled || budgetUsed + bytes <= Budget || holders.empty() ||
                   index <= *std::min_element(holders.begin(), holders.end());
        });
        budgetUsed += bytes;
        holders.push_back(index);
    }

    // Gives back all that file `index` took.
    void release(int index, qint64 bytes)
    {
        {
            std::lock_guard<std::mutex> held(lock);
            budgetUsed -= bytes;
            holders.erase(std::remove(holders.begin(), holders.end(), index), holders.end());
        }
        budgetFreed.notify_all();
    }

    // A JPEG is read as it is decoded: it takes what decoding it needs, as
    // its header tells that.
    Thumbnail makeJpeg(int index, const QString &path)
    {
        const qint64 taken = jpegDecodingBytes(path, sizer);
        acquire(index, taken);
        Thumbnail thumbnail;
        if (!cancelled)
            thumbnail = jpegThumbnailFile(path, sizer);
        release(index, taken);
        return thumbnail;
    }

    // A BMP is taken whole first, then what decoding it needs once its
    // header has told that.
    Thumbnail make(int index, const QString &path)
    {
        const PictureKind kind = pictureKindOf(path);
        if (kind == PictureKind::Other)
            return makeThumbnailFile(path, sizer);
        if (kind == PictureKind::Jpeg)
            return makeJpeg(index, path);
        qint64 taken = std::max<qint64>(QFileInfo(path).size(), 0);
        acquire(index, taken);
        Thumbnail thumbnail;
        if (const formats::BytesResult file = formats::readWholeFile(path); !file) {
            thumbnail.error = file.error;
        } else {
            const qint64 decoding = bmpDecodingBytes(file.bytes);
            acquire(index, decoding);
            taken += decoding;
            if (!cancelled)
                thumbnail = makeThumbnail(file.bytes, kind, sizer);
        }
        release(index, taken);
        return thumbnail;
    }

    void work()
    {
        for (;;) {
            const int index = nextFile.fetch_add(1);
            if (index >= paths.size() || cancelled)
                return;
            Thumbnail thumbnail = make(index, paths.at(index));
            std::lock_guard<std::mutex> held(lock);
            done[static_cast<std::size_t>(index)] = std::move(thumbnail);
            if (receiver != nullptr)
                QMetaObject::invokeMethod(receiver, &ThumbnailBatch::handOver,
                                          Qt::QueuedConnection);
        }
    }
};

ThumbnailBatch::ThumbnailBatch(QStringList paths, ThumbnailSizer sizer, int threads,
                               QObject *parent)
    : QObject(parent), paths_(std::move(paths)), shared_(std::make_shared<Shared>()),
      threads_(threads > 0 ? threads : std::max(1, QThread::idealThreadCount()))
{
    shared_->paths = paths_;
    shared_->sizer = sizer;
    shared_->done.resize(static_cast<std::size_t>(paths_.size()));
    shared_->receiver = this;
}

ThumbnailBatch::~ThumbnailBatch()
{
    cancel();
    for (std::thread &worker : shared_->workers)
        worker.join();
}

void ThumbnailBatch::start()
{
    if (started_)
        return;
    started_ = true;
    if (paths_.isEmpty()) {
        QMetaObject::invokeMethod(this, &ThumbnailBatch::handOver, Qt::QueuedConnection);
        return;
    }
    const int workers = std::min(threads_, count());
    for (int i = 0; i < workers; ++i)
        shared_->workers.emplace_back([shared = shared_] { shared->work(); });
}

void ThumbnailBatch::cancel()
{
    cancelled_ = true;
    {
        std::lock_guard<std::mutex> held(shared_->lock);
        shared_->cancelled = true;
        shared_->receiver = nullptr;
    }
    shared_->budgetFreed.notify_all();
}

// Hands over every thumbnail that is done and has all before it done. A
// handler may open a dialog, whose event loop brings the next call here:
// that one leaves the handing over to this one.
void ThumbnailBatch::handOver()
{
    if (handingOver_ || !started_)
        return;
    handingOver_ = true;
    while (!cancelled_ && next_ < count()) {
        std::optional<Thumbnail> thumbnail;
        {
            std::lock_guard<std::mutex> held(shared_->lock);
            std::optional<Thumbnail> &slot = shared_->done[static_cast<std::size_t>(next_)];
            if (!slot)
                break;
            thumbnail = std::exchange(slot, std::nullopt);
        }
        const int index = next_++;
        Q_EMIT ready(index, *thumbnail);
    }
    handingOver_ = false;
    if (!cancelled_ && next_ == count() && !finishedSent_) {
        finishedSent_ = true;
        Q_EMIT finished();
    }
}

} // namespace imagetools
