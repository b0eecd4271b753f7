#include "imagetools/chopsegments.h"

#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "formats/wholefile.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace imagetools {

namespace {

// Message boxes here break lines at "\n".
constexpr QChar LineBreak = u'\n';

QString imagesNotCreated()
{
    return QStringLiteral("Images not correctly created");
}

ChopMessage okMessage(const QString &text, const QString &caption)
{
    return {text, caption, platform::MessageButtons::Ok};
}

// The segment as an image over the picture's own pixels, without copying
// them; a picture of another format is copied one segment at a time.
QImage segmentOf(const QImage &picture, const QRect &rect)
{
    if (picture.format() != QImage::Format_RGB32)
        return picture.copy(rect).convertToFormat(QImage::Format_RGB32);
    const uchar *first = picture.constScanLine(rect.top()) + qsizetype{rect.left()} * 4;
    return QImage(first, rect.width(), rect.height(), picture.bytesPerLine(), QImage::Format_RGB32);
}

// One segment of the grid, in row order.
struct Segment {
    int row = 0;    // from 1
    int column = 0; // from 1
    QRect rect;
};

std::vector<Segment> segmentsOf(const ChopCuts &cuts)
{
    std::vector<Segment> segments;
    segments.reserve(static_cast<std::size_t>(cuts.imageCount()));
    for (int r = 0; r < cuts.rows.segmentCount(); ++r)
        for (int c = 0; c < cuts.columns.segmentCount(); ++c)
            segments.push_back({r + 1, c + 1,
                                QRect(cuts.columns.segmentStart(c), cuts.rows.segmentStart(r),
                                      cuts.columns.segmentLength(c), cuts.rows.segmentLength(r))});
    return segments;
}

// Encodes and writes the segments on a few threads; the calling thread waits,
// reporting progress as files are done. After a failure no segment is begun.
class SegmentWriter {
public:
    SegmentWriter(const QImage &picture, const ChopSaveName &name, const ChopSaveOptions &options,
                  const std::vector<Segment> &segments)
        : picture_(picture), name_(name), options_(options), segments_(segments),
          errors_(segments_.size())
    {
    }

    // The error of each segment, empty for one written or never begun.
    const std::vector<QString> &errors() const { return errors_; }
    int written() const { return written_; }

    void run()
    {
        const int total = static_cast<int>(segments_.size());
        std::vector<std::thread> workers;
        const int count = std::clamp(threadCount(), 1, std::max(total, 1));
        for (int i = 0; i < count; ++i)
            workers.emplace_back([this] { work(); });
        waitReporting(total, count);
        for (std::thread &worker : workers)
            worker.join();
    }

private:
    int threadCount() const
    {
        if (options_.threads > 0)
            return options_.threads;
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }

    void work()
    {
        for (;;) {
            const std::size_t index = next_.fetch_add(1);
            if (index >= segments_.size() || failed_.load())
                break;
            const Segment &segment = segments_[index];
            const QString path = name_.segmentPath(segment.row, segment.column);
            const formats::BytesResult bytes =
                encodeSegment(picture_, segment.rect, name_, options_.jpegQuality);
            const formats::WriteResult saved = bytes ? formats::writeWholeFile(path, bytes.bytes)
                                                     : formats::WriteResult{bytes.error};
            std::lock_guard lock(mutex_);
            if (saved) {
                ++written_;
            } else {
                errors_[index] = saved.error;
                failed_ = true;
            }
            ++finishedSegments_;
            changed_.notify_one();
        }
        std::lock_guard lock(mutex_);
        ++finishedWorkers_;
        changed_.notify_one();
    }

    void waitReporting(int total, int workers)
    {
        int reported = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(
                lock, [&] { return finishedSegments_ != reported || finishedWorkers_ == workers; });
            const bool finished = finishedWorkers_ == workers;
            if (finishedSegments_ != reported) {
                reported = finishedSegments_;
                lock.unlock();
                if (options_.progress)
                    options_.progress(reported, total);
                lock.lock();
            }
            if (finished && reported == finishedSegments_)
                return;
        }
    }

    const QImage &picture_;
    const ChopSaveName &name_;
    const ChopSaveOptions &options_;
    const std::vector<Segment> &segments_;
    std::vector<QString> errors_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> failed_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    int written_ = 0;
    int finishedSegments_ = 0;
    int finishedWorkers_ = 0;
};

QString cutsError(const QImage &picture, const ChopCuts &cuts)
{
    if (picture.isNull())
        return QStringLiteral("No picture to cut");
    if (cuts.columns.extent() != picture.width() || cuts.rows.extent() != picture.height())
        return QStringLiteral("The cuts do not fit the %1 x %2 picture")
            .arg(picture.width())
            .arg(picture.height());
    return {};
}

} // namespace

QString ChopSaveName::segmentPath(int row, int column) const
{
    return base + u'R' + QString::number(row) + u'C' + QString::number(column) + extension;
}

QString ChopSaveName::htmlPath() const
{
    return base + QStringLiteral(".htm");
}

ChopSaveName splitSaveName(const QString &chosen)
{
    const qsizetype nameStart = chosen.lastIndexOf(u'/') + 1;
    const qsizetype dot = chosen.lastIndexOf(u'.');
    if (dot < nameStart)
        return {chosen, {}};
    return {chosen.left(dot), chosen.mid(dot).toLower()};
}

bool saveExtensionAccepted(const ChopSaveName &name)
{
    return name.extension == QLatin1String(".bmp") || name.extension == QLatin1String(".jpg");
}

ChopMessage unacceptableExtensionMessage()
{
    return okMessage(QStringLiteral("Can only produce .bmp or .jpg files"),
                     QStringLiteral("Unacceptable file extension"));
}

bool segmentNamesTaken(const ChopSaveName &name)
{
    const qsizetype nameStart = name.base.lastIndexOf(u'/') + 1;
    const QString folder = nameStart == 0 ? QStringLiteral(".") : name.base.left(nameStart);
    const QString stem = name.base.mid(nameStart) + u'R';
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(entries.begin(), entries.end(), [&](const QString &entry) {
        return entry.size() >= stem.size() + name.extension.size() && entry.startsWith(stem) &&
               entry.endsWith(name.extension);
    });
}

ChopMessage namesTakenWarning()
{
    return {QStringLiteral("Warning - some files to be created already exist.") + LineBreak +
                QStringLiteral("Press OK to continue, else CANCEL to exit save"),
            QStringLiteral("File name warning"), platform::MessageButtons::OkCancel};
}

ChopMessage outputAdvice(const ChopSaveName &name, const ChopCuts &cuts)
{
    const QString text = QString::number(cuts.imageCount()) +
                         QStringLiteral(" image files will now be created named") + LineBreak +
                         name.segmentPath(1, 1) + LineBreak +
                         QStringLiteral(" ( R indicates Row, C indicates Column ) to ") +
                         LineBreak +
                         name.segmentPath(cuts.rows.segmentCount(), cuts.columns.segmentCount()) +
                         LineBreak + QStringLiteral(" plus HTML file ") + name.htmlPath();
    return {text, QStringLiteral("Output file advice"), platform::MessageButtons::OkCancel};
}

QByteArray chopTable(const ChopSaveName &name, const ChopCuts &cuts)
{
    QString text = QStringLiteral("<TABLE CELLSPACING = 0 CELLPADDING = 0 BORDER = 0>\r\n");
    for (int r = 0; r < cuts.rows.segmentCount(); ++r) {
        text += QStringLiteral("<TR>\r\n");
        for (int c = 0; c < cuts.columns.segmentCount(); ++c)
            text += QStringLiteral("<TD><IMG SRC = \"%1\" WIDTH=%2 HEIGHT=%3 ></TD>\r\n")
                        .arg(name.segmentPath(r + 1, c + 1))
                        .arg(cuts.columns.segmentLength(c))
                        .arg(cuts.rows.segmentLength(r));
        text += QStringLiteral("</TR>\r\n");
    }
    text += QStringLiteral("</TABLE>\r\n");
    return text.toUtf8();
}

formats::BytesResult encodeSegment(const QImage &picture, const QRect &rect,
                                   const ChopSaveName &name, int quality)
{
    const QImage segment = segmentOf(picture, rect);
    return name.isJpeg() ? formats::encodeJpeg(segment, quality) : formats::writeBmp24(segment);
}

ChopSaveResult saveChopImages(const QImage &picture, const ChopCuts &cuts, const ChopSaveName &name,
                              const ChopSaveOptions &options)
{
    ChopSaveResult result;
    result.total = cuts.imageCount();
    if (!saveExtensionAccepted(name)) {
        result.message = unacceptableExtensionMessage();
        return result;
    }
    if (const QString error = cutsError(picture, cuts); !error.isEmpty()) {
        result.message = okMessage(error, imagesNotCreated());
        return result;
    }
    // The table is begun first: a folder it cannot be made in is told before
    // any segment is written.
    formats::WholeFileWriter html(name.htmlPath());
    if (const formats::WriteResult opened = html.open(); !opened) {
        result.failedPath = name.htmlPath();
        result.message = okMessage(
            opened.withCause(QStringLiteral("Cannot create temporary file ") + name.htmlPath()),
            QStringLiteral("No images selected"));
        return result;
    }

    // Every worker reads the same pixels; converting here keeps them shared.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const std::vector<Segment> segments = segmentsOf(cuts);
    SegmentWriter writer(rgb, name, options, segments);
    writer.run();
    result.written = writer.written();
    const auto failure = std::find_if(writer.errors().begin(), writer.errors().end(),
                                      [](const QString &e) { return !e.isEmpty(); });
    if (failure != writer.errors().end()) {
        const auto index = static_cast<std::size_t>(failure - writer.errors().begin());
        const Segment &segment = segments[index];
        result.failedPath = name.segmentPath(segment.row, segment.column);
        result.message = okMessage(*failure + LineBreak +
                                       QStringLiteral("%1 of %2 image files were written.")
                                           .arg(result.written)
                                           .arg(result.total),
                                   imagesNotCreated());
        return result; // the table file is dropped: it would show holes
    }

    if (const formats::WriteResult written = html.write(chopTable(name, cuts)); !written) {
        result.failedPath = name.htmlPath();
        result.message = okMessage(
            written.withCause(QStringLiteral("Error writing HTML file ") + name.htmlPath()),
            imagesNotCreated());
        return result;
    }
    result.htmlWritten = true;
    return result;
}

} // namespace imagetools
