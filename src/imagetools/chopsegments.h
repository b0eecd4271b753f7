#pragma once
// Save Images of the chop tool, without its window: the names of the segment
// files and of the HTML table file, the messages shown on the way, and the
// writing of every segment and of the table.

#include "formats/imagelimits.h"
#include "formats/wholefile.h"
#include "imagetools/choplist.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace imagetools {

// The chosen save name taken apart: the base B (the path without its
// extension, folder included) and the extension E in lower case.
struct ChopSaveName {
    QString base;
    QString extension; // ".bmp" or ".jpg" once accepted

    bool isJpeg() const { return extension == QLatin1String(".jpg"); }
    // B + "R" + row + "C" + column + E, both numbered from 1.
    QString segmentPath(int row, int column) const;
    // B + ".htm".
    QString htmlPath() const;
};

// The name split at the last dot of its file name part.
ChopSaveName splitSaveName(const QString &chosen);
// Only ".bmp" and ".jpg" are written; ".jpeg" too is refused.
bool saveExtensionAccepted(const ChopSaveName &name);
ChopMessage unacceptableExtensionMessage();

// Whether any file or folder beside the base matches B + "R*" + E, as the
// segment files would.
bool segmentNamesTaken(const ChopSaveName &name);
ChopMessage namesTakenWarning();
// The list of what is about to be written, with OK and Cancel.
ChopMessage outputAdvice(const ChopSaveName &name, const ChopCuts &cuts);

// The table file's text: every line ends in CR LF.
QByteArray chopTable(const ChopSaveName &name, const ChopCuts &cuts);

// Called on the thread that saves, after each segment file: done of total.
using ChopProgress = std::function<void(int done, int total)>;

struct ChopSaveResult {
    int written = 0; // segment files written
    int total = 0;   // segment files asked for
    bool htmlWritten = false;
    QString failedPath; // the segment (the first in row order) or table file that failed
    std::optional<ChopMessage> message; // what to show when something failed
    explicit operator bool() const { return !message; }
};

struct ChopSaveOptions {
    int jpegQuality = 70;
    int threads = 0; // 0: one a core
    ChopProgress progress;
};

// Where the segments' pixels come from: a picture in memory, or the rows of
// a file read a band at a time (see chopsource.h).
class ChopPixels {
public:
    virtual ~ChopPixels() = default;
    virtual QSize size() const = 0;
    // Makes rows top ... top + height - 1 ready to encode; the rows of one
    // band of segments at a time, from the top down. Empty on success.
    virtual QString loadRows(int top, int height) = 0;
    // One segment's file contents; rect lies inside the rows loaded. Called
    // on several threads at once.
    virtual formats::BytesResult encode(const QRect &rect, const ChopSaveName &name,
                                        int quality) const = 0;
};

// A picture in memory: every row is always there.
class PicturePixels : public ChopPixels {
public:
    explicit PicturePixels(const QImage &picture);
    QSize size() const override { return picture_.size(); }
    QString loadRows(int, int) override { return {}; }
    formats::BytesResult encode(const QRect &rect, const ChopSaveName &name,
                                int quality) const override;

private:
    // Every worker reads the same pixels; converting once keeps them shared.
    QImage picture_;
};

// Writes every segment of the pixels (cut along cuts, whose last edges must
// be their width and height) to its file, then the table file; each file
// replaces an old one only when it is complete and on disk. The segments of a
// band are encoded in parallel, each worker reading only its rectangle. On a
// failure no new segment is started, the segments before the failed one (in
// row order) are written, no other file changes (the table file stays as it
// was), and the result names the file that failed and how many were written.
ChopSaveResult saveChopImages(ChopPixels &pixels, const ChopCuts &cuts, const ChopSaveName &name,
                              const ChopSaveOptions &options = {});
// The same for a picture in memory.
ChopSaveResult saveChopImages(const QImage &picture, const ChopCuts &cuts, const ChopSaveName &name,
                              const ChopSaveOptions &options = {});

// One segment's file contents: a 24-bit BMP, or a 24-bit colour JPEG at
// quality. rect must lie inside picture.
formats::BytesResult encodeSegment(const QImage &picture, const QRect &rect,
                                   const ChopSaveName &name, int quality);

} // namespace imagetools
