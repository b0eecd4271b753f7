/*
 * Saves a cut picture as one image file a segment plus an HTML table that shows them together.
 * saveChopImages checks the extension and the cuts, lists the segments in row order and takes them
 * one row of the grid at a time: the pixel source loads the row, then worker threads encode and
 * stage its files. A segment's index in that list is also its place in the file batch and in the
 * error list, so the first failure in row order can be found afterwards and the commit stopped
 * before it.
 */
#include "imagetools/chopsegments.h"

#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "formats/wholefile.h"
#include "platform/filebatch.h"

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
    // The image borrows the picture's memory, so the picture must outlive it. A pixel takes 4
    // bytes, so left 10 starts 40 bytes into the row; the picture's own line length as the stride
    // makes each next row start at the same column.
    const uchar *first = picture.constScanLine(rect.top()) + qsizetype{rect.left()} * 4;
    return QImage(first, rect.width(), rect.height(), picture.bytesPerLine(), QImage::Format_RGB32);
}

// One segment of the grid, in row order.
struct Segment {
    int row = 0;    // from 1
    int column = 0; // from 1
    QRect rect;
};

// The segment in row r and column c (from 0) gets index r * columns + c, which saveChopImages
// counts on to find a row. Column edges 100, 250 with the single row edge 80 give R1C1 at (0, 0)
// sized 100 x 80 and R1C2 at (100, 0) sized 150 x 80.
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

// Encodes the segments of a band on a few threads and writes each to its
// temporary file; the calling thread waits, reporting progress as files are
// done. After a failure no segment is begun, in this band or a later one.
class SegmentWriter {
public:
    SegmentWriter(const ChopPixels &pixels, const ChopSaveName &name,
                  const ChopSaveOptions &options, const std::vector<Segment> &segments,
                  platform::FileBatch &batch)
        : pixels_(pixels), name_(name), options_(options), segments_(segments), batch_(batch),
          errors_(segments_.size())
    {
    }

    // The error of each segment, empty for one written or never begun.
    const std::vector<QString> &errors() const { return errors_; }
    bool failed() const { return failed_.load(); }
    // Marks segment index failed with error, as a worker would.
    void fail(std::size_t index, const QString &error)
    {
        // Workers call this with the mutex held; saveChopImages calls it between bands, when no
        // worker runs.
        errors_[index] = error;
        failed_ = true;
    }

    // Segments begin ... end - 1, whose rows are loaded.
    void run(std::size_t begin, std::size_t end)
    {
        if (begin >= end || failed_.load())
            return;
        next_ = begin;
        end_ = end;
        finishedWorkers_ = 0;
        // No more threads than segments: a row of 3 on 8 cores gets 3. The return above keeps the
        // upper bound at 1 or more, as clamp requires.
        const int count = std::clamp(threadCount(), 1, static_cast<int>(end - begin));
        std::vector<std::thread> workers;
        workers.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            workers.emplace_back([this] { work(); });
        // Returns once the last worker has signed off; the joins are still needed, as destroying a
        // joinable thread ends the program.
        waitReporting(count);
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
            // Each worker draws its own index, so no segment is encoded twice. The counter may run
            // past end_; the next run sets it anew.
            const std::size_t index = next_.fetch_add(1);
            if (index >= end_ || failed_.load())
                break;
            const Segment &segment = segments_[index];
            const QString path = name_.segmentPath(segment.row, segment.column);
            // Encoding and staging run outside the mutex, or the workers would take turns.
            const formats::BytesResult bytes =
                pixels_.encode(segment.rect, name_, options_.jpegQuality);
            const formats::WriteResult saved =
                bytes ? batch_.stage(static_cast<int>(index), path, bytes.bytes)
                      : formats::WriteResult{bytes.error};
            std::lock_guard lock(mutex_);
            if (!saved)
                fail(index, saved.error);
            ++finishedSegments_;
            changed_.notify_one();
        }
        std::lock_guard lock(mutex_);
        ++finishedWorkers_;
        changed_.notify_one();
    }

    // The counts are checked under the mutex before each sleep, so a file done before the wait
    // began is not missed. Files finished during one progress call are reported together by the
    // next.
    void waitReporting(int workers)
    {
        const int total = static_cast<int>(segments_.size());
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] {
                return finishedSegments_ != reported_ || finishedWorkers_ == workers;
            });
            const bool finished = finishedWorkers_ == workers;
            if (finishedSegments_ != reported_) {
                reported_ = finishedSegments_;
                // Progress runs unlocked, so a slow callback does not hold up the workers.
                lock.unlock();
                if (options_.progress)
                    options_.progress(reported_, total);
                lock.lock();
            }
            if (finished && reported_ == finishedSegments_)
                return;
        }
    }

    const ChopPixels &pixels_;
    const ChopSaveName &name_;
    const ChopSaveOptions &options_;
    const std::vector<Segment> &segments_;
    platform::FileBatch &batch_;
    // Sized from segments_, so it must stay declared after it.
    std::vector<QString> errors_;
    std::atomic<std::size_t> next_{0};
    std::size_t end_ = 0;
    std::atomic<bool> failed_{false};
    // Guards the two finished counts and the workers' entries in errors_; reported_ belongs to the
    // calling thread alone.
    std::mutex mutex_;
    std::condition_variable changed_;
    // Runs on over all bands, as the total does, while finishedWorkers_ starts at 0 in each run.
    int finishedSegments_ = 0;
    int finishedWorkers_ = 0;
    int reported_ = 0;
};

QString segmentsFailed(const QString &error, int written, int total)
{
    return error + LineBreak +
           QStringLiteral("%1 of %2 image files were written.").arg(written).arg(total);
}

// Empty when the cuts fit. Comparing the last edges is enough: toggle keeps the others between 0
// and them, so every segment then lies inside the picture, as encode requires.
QString cutsError(const ChopPixels &pixels, const ChopCuts &cuts)
{
    const QSize size = pixels.size();
    if (size.isEmpty())
        return QStringLiteral("No picture to cut");
    if (cuts.columns.extent() != size.width() || cuts.rows.extent() != size.height())
        return QStringLiteral("The cuts do not fit the %1 x %2 picture")
            .arg(size.width())
            .arg(size.height());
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
    // A dot in a folder name does not count: in "/my.dir/pic" the name starts at 8 and the dot is
    // at 3, so the extension is empty. Without a slash the name starts at 0, and a missing dot,
    // -1, also lands here.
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
    // Base "/a/pic" gives the folder "/a/" and the stem "picR". Names are compared as text, so a *
    // in the base is no wildcard.
    const QString stem = name.base.mid(nameStart) + u'R';
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(entries.begin(), entries.end(), [&](const QString &entry) {
        // The length test keeps stem and extension from sharing characters. Anything may stand
        // between them, so "picReport.bmp" counts as taken too.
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

// Cells take their width from the column and their height from the row, so the sizes add up to the
// picture's: column edges 100, 250 and row edge 80 give one row of two cells, 100 and 150 wide and
// 80 high.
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

ChopSaveResult saveChopImages(ChopPixels &pixels, const ChopCuts &cuts, const ChopSaveName &name,
                              const ChopSaveOptions &options)
{
    ChopSaveResult result;
    result.total = cuts.imageCount();
    if (!saveExtensionAccepted(name)) {
        result.message = unacceptableExtensionMessage();
        return result;
    }
    if (const QString error = cutsError(pixels, cuts); !error.isEmpty()) {
        result.message = okMessage(error, imagesNotCreated());
        return result;
    }
    // Every file goes to a temporary one first; one commit puts them all on
    // disk and in place. The table is begun first: a folder it cannot be
    // made in is told before any segment is written.
    const std::vector<Segment> segments = segmentsOf(cuts);
    // The table comes after the last segment: 6 segments are files 0 to 5 and the table is file 6,
    // so a commit of 6 or fewer leaves it out.
    const int tableIndex = static_cast<int>(segments.size());
    platform::FileBatch batch(tableIndex + 1);
    if (const formats::WriteResult opened = batch.create(tableIndex, name.htmlPath()); !opened) {
        result.failedPath = name.htmlPath();
        result.message = okMessage(
            opened.withCause(QStringLiteral("Cannot create temporary file ") + name.htmlPath()),
            QStringLiteral("No images selected"));
        return result;
    }

    SegmentWriter writer(pixels, name, options, segments, batch);
    const int columns = cuts.columns.segmentCount();
    // BmpFileRows reuses a single buffer, so loadRows may run only after the workers of the row
    // before are joined, which run ensures.
    for (int r = 0; r < cuts.rows.segmentCount() && !writer.failed(); ++r) {
        const std::size_t first = static_cast<std::size_t>(r) * static_cast<std::size_t>(columns);
        const QRect band = segments[first].rect;
        // A load error is charged to the row's first segment, so the rows above are kept: with 3
        // columns, a failure in the third row is put on index 6.
        if (const QString error = pixels.loadRows(band.top(), band.height()); !error.isEmpty())
            writer.fail(first, error);
        else
            writer.run(first, first + static_cast<std::size_t>(columns));
    }
    // Finds the lowest index, which need not be the segment that failed first in time.
    const auto failure = std::find_if(writer.errors().begin(), writer.errors().end(),
                                      [](const QString &e) { return !e.isEmpty(); });
    if (failure != writer.errors().end()) {
        // The segments before the failed one are whole: they are kept.
        const int index = static_cast<int>(failure - writer.errors().begin());
        const platform::FileBatch::Committed committed = batch.commit(index);
        result.written = committed.renamed;
        // When the commit itself fails, the file it stopped at and its error are reported instead
        // of the failure that ended the encoding.
        const Segment &failed =
            segments[static_cast<std::size_t>(committed ? index : committed.failedIndex)];
        result.failedPath = name.segmentPath(failed.row, failed.column);
        const QString error = committed ? *failure : committed.result.error;
        result.message =
            okMessage(segmentsFailed(error, result.written, result.total), imagesNotCreated());
        return result; // the table file is dropped: it would show holes
    }

    // If the table cannot be written, the segments are still committed, without it.
    const formats::WriteResult table = batch.write(tableIndex, chopTable(name, cuts));
    const platform::FileBatch::Committed committed =
        batch.commit(table ? tableIndex + 1 : tableIndex);
    // The renamed files may include the table: 7 files for 6 segments count as 6.
    result.written = std::min(committed.renamed, tableIndex);
    if (!committed && committed.failedIndex < tableIndex) {
        const Segment &failed = segments[static_cast<std::size_t>(committed.failedIndex)];
        result.failedPath = name.segmentPath(failed.row, failed.column);
        result.message =
            okMessage(segmentsFailed(committed.result.error, result.written, result.total),
                      imagesNotCreated());
        return result;
    }
    if (!table || !committed) {
        // A segment's failure has returned above, so what is left concerns the table; its write
        // error goes before the commit's.
        const formats::WriteResult &written = table ? committed.result : table;
        result.failedPath = name.htmlPath();
        result.message = okMessage(
            written.withCause(QStringLiteral("Error writing HTML file ") + name.htmlPath()),
            imagesNotCreated());
        return result;
    }
    result.htmlWritten = true;
    return result;
}

PicturePixels::PicturePixels(const QImage &picture)
    : picture_(picture.convertToFormat(QImage::Format_RGB32))
{
}

formats::BytesResult PicturePixels::encode(const QRect &rect, const ChopSaveName &name,
                                           int quality) const
{
    return encodeSegment(picture_, rect, name, quality);
}

ChopSaveResult saveChopImages(const QImage &picture, const ChopCuts &cuts, const ChopSaveName &name,
                              const ChopSaveOptions &options)
{
    PicturePixels pixels(picture);
    return saveChopImages(pixels, cuts, name, options);
}

} // namespace imagetools
