#pragma once
// Thumbnails of BMP and JPEG files: each file is decoded once and its picture
// reduced at once, so no full-size picture outlives the call. A JPEG far
// larger than its thumbnail is decoded at 1/2, 1/4 or 1/8 scale, its file
// read by the decoder as it goes; the picture's size is still the one the
// file gives.

#include "imagetools/thumbnailgrid.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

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

// The thumbnails of a list of files, made by makeThumbnailFile on worker
// threads (one per core unless told) and handed over in the list's order on
// the thread that owns the batch, each as soon as it and all before it are
// done. The files are taken in order, and the pictures being decoded at once
// share a memory budget, so a folder of huge pictures is not all in memory
// at once. Destroying the batch cancels it and waits for the workers.
class ThumbnailBatch : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailBatch(QStringList paths, ThumbnailSizer sizer = thumbnailSize,
                            int threads = 0, QObject *parent = nullptr);
    ~ThumbnailBatch() override;

    void start();
    // No more thumbnails are handed over; the workers stop after the file
    // each is on.
    void cancel();
    int count() const { return static_cast<int>(paths_.size()); }
    int handedOver() const { return next_; }
    bool isFinished() const { return next_ == count(); }

Q_SIGNALS:
    // In index order, each once; after a cancel, none.
    void ready(int index, const imagetools::Thumbnail &thumbnail);
    // After the last ready, unless cancelled.
    void finished();

private:
    void handOver();

    struct Shared;
    QStringList paths_;
    std::shared_ptr<Shared> shared_;
    int threads_ = 0;
    int next_ = 0;
    bool started_ = false;
    bool handingOver_ = false;
    bool finishedSent_ = false;
    bool cancelled_ = false;
};

} // namespace imagetools
