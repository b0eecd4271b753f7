// The chop command: a picture cut into a grid of segment files and the HTML
// table that puts them back together, as the chop window's Save Images
// writes them.
#include "app/commandprogress.h"
#include "app/commands.h"

#include "imagetools/chopcomposite.h"
#include "imagetools/choplist.h"
#include "imagetools/chopsegments.h"
#include "imagetools/chopsource.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>

namespace app {

namespace {

using imagetools::CutAxis;
using imagetools::CutList;

// "X,X..." as numbers, or nothing when any entry is no whole number.
std::optional<QList<int>> positionsFrom(const QString &text)
{
    QList<int> positions;
    for (const QString &entry : text.split(u',')) {
        const std::optional<int> value = digitsValue(entry);
        if (!value)
            return std::nullopt;
        positions.append(*value);
    }
    return positions;
}

struct GridCount {
    int rows = 1;
    int columns = 1;
};

// "ROWSxCOLUMNS", each from 1 to the most segments a direction takes.
std::optional<GridCount> gridFrom(const QString &text)
{
    const QStringList parts = text.toLower().split(u'x');
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<int> rows = digitsValue(parts.at(0));
    const std::optional<int> columns = digitsValue(parts.at(1));
    const auto inRange = [](std::optional<int> n) {
        return n && *n >= 1 && *n <= imagetools::MaxCutEntries;
    };
    if (!inRange(rows) || !inRange(columns))
        return std::nullopt;
    return GridCount{*rows, *columns};
}

// Cut k of count equal parts of extent lies at floor(k * extent / count);
// with count <= extent every part holds at least one pixel.
QList<int> equalCuts(int count, int extent)
{
    QList<int> cuts;
    for (int k = 1; k < count; ++k)
        cuts.append(static_cast<int>(qint64{k} * extent / count));
    return cuts;
}

// What the command line asks of the picture, before the picture is known.
struct ChopRequest {
    std::optional<QList<int>> columns;
    std::optional<QList<int>> rows;
    std::optional<GridCount> grid;
    int quality = DefaultJpegQuality;
};

QString axisName(CutAxis axis)
{
    return axis == CutAxis::Columns ? QStringLiteral("column") : QStringLiteral("row");
}

// Adds the cuts one by one as clicks on the window's picture would, with the
// window's refusals; a cut the window would ignore, or one given twice
// (a second click would take it away again), is refused here.
QString addCuts(imagetools::ChopCuts &cuts, CutAxis axis, const QList<int> &positions)
{
    const int extent = cuts.list(axis).extent();
    for (const int position : positions) {
        if (position <= 0 || position >= extent)
            return QStringLiteral("%1 cut %2 is outside the picture: a %1 cut lies "
                                  "from 1 to %3")
                .arg(axisName(axis))
                .arg(position)
                .arg(extent - 1);
        const imagetools::CutOutcome outcome = imagetools::applyCut(cuts, axis, position);
        if (outcome.message)
            return QStringLiteral("%1: at most %2 %3 cuts")
                .arg(outcome.message->text)
                .arg(imagetools::MaxCutEntries - 1)
                .arg(axisName(axis));
        if (outcome.change == CutList::Change::Removed)
            return QStringLiteral("%1 cut %2 is given twice").arg(axisName(axis)).arg(position);
    }
    return {};
}

// The cuts for picture, or the reason they do not fit it.
QString cutsFor(const ChopRequest &request, const QSize &picture, imagetools::ChopCuts &cuts)
{
    cuts.reset(picture.width(), picture.height());
    if (request.grid) {
        if (request.grid->rows > picture.height() || request.grid->columns > picture.width())
            return QStringLiteral("a %1 x %2 picture has no %3 x %4 grid of whole pixels")
                .arg(picture.width())
                .arg(picture.height())
                .arg(request.grid->rows)
                .arg(request.grid->columns);
        QString problem =
            addCuts(cuts, CutAxis::Rows, equalCuts(request.grid->rows, picture.height()));
        if (problem.isEmpty())
            problem =
                addCuts(cuts, CutAxis::Columns, equalCuts(request.grid->columns, picture.width()));
        return problem;
    }
    if (request.columns)
        if (QString problem = addCuts(cuts, CutAxis::Columns, *request.columns); !problem.isEmpty())
            return problem;
    if (request.rows)
        return addCuts(cuts, CutAxis::Rows, *request.rows);
    return {};
}

// The options read and checked; a message for what is wrong with them.
QString readRequest(const CommandCall &call, const imagetools::ChopSaveName &name,
                    ChopRequest &request)
{
    const QString columns = QStringLiteral("columns");
    const QString rows = QStringLiteral("rows");
    const QString grid = QStringLiteral("grid");
    const QString quality = QStringLiteral("quality");
    const QCommandLineParser &options = call.options;
    if (options.isSet(grid) && (options.isSet(columns) || options.isSet(rows)))
        return QStringLiteral("--grid goes alone, without --columns or --rows");
    if (!options.isSet(grid) && !options.isSet(columns) && !options.isSet(rows))
        return QStringLiteral("give the cuts: --columns, --rows or --grid");
    if (options.isSet(columns) && !(request.columns = positionsFrom(options.value(columns))))
        return QStringLiteral("invalid --columns '%1': give whole numbers separated by commas")
            .arg(options.value(columns));
    if (options.isSet(rows) && !(request.rows = positionsFrom(options.value(rows))))
        return QStringLiteral("invalid --rows '%1': give whole numbers separated by commas")
            .arg(options.value(rows));
    if (options.isSet(grid) && !(request.grid = gridFrom(options.value(grid))))
        return QStringLiteral("invalid --grid '%1': give ROWSxCOLUMNS, each from 1 to %2")
            .arg(options.value(grid))
            .arg(imagetools::MaxCutEntries);
    if (options.isSet(quality)) {
        if (!name.isJpeg())
            return QStringLiteral("--quality is for .jpg output only");
        const std::optional<int> given = jpegQualityFrom(options.value(quality));
        if (!given)
            return QStringLiteral("invalid quality '%1': give a whole number from 1 to 100")
                .arg(options.value(quality));
        request.quality = *given;
    }
    return {};
}

// The reader's and the saver's messages break lines at "\n"; a message that
// does not name its file has the file put first.
QString namingFile(const QString &path, const QString &text)
{
    const QString shown = QDir::toNativeSeparators(path);
    return text.contains(path) || text.contains(shown) ? text : shown + QStringLiteral(": ") + text;
}

// The input's pixels: a plain 24-bit BMP is cut from its rows as they stand,
// a band at a time; any other picture is read whole. Nothing, the message
// shown, when it cannot be read.
std::unique_ptr<imagetools::ChopPixels> openPixels(const CommandCall &call, const QString &input,
                                                   ProgressLine &progress)
{
    if (QFileInfo(input).suffix().toLower() == QLatin1String("bmp"))
        if (std::unique_ptr<imagetools::BmpFileRows> rows = imagetools::BmpFileRows::open(input))
            return rows;
    // A large JPEG takes a while to decode.
    progress.show(QStringLiteral("Reading %1").arg(QDir::toNativeSeparators(input)));
    imagetools::ChopPicture picture = imagetools::readChopPicture(input);
    progress.clear();
    if (picture.unsupportedKind) {
        call.console.error(namingFile(input, QStringLiteral("Cannot process this image type")));
        return nullptr;
    }
    if (!picture) {
        call.console.error(namingFile(input, picture.error));
        return nullptr;
    }
    return std::make_unique<imagetools::PicturePixels>(picture.image);
}

} // namespace

QList<QCommandLineOption> chopOptions()
{
    return {QCommandLineOption(QStringLiteral("columns"),
                               QStringLiteral("Column cuts, in pixels from the left."),
                               QStringLiteral("X,X...")),
            QCommandLineOption(QStringLiteral("rows"),
                               QStringLiteral("Row cuts, in pixels from the top."),
                               QStringLiteral("Y,Y...")),
            QCommandLineOption(QStringLiteral("grid"),
                               QStringLiteral("ROWS x COLUMNS segments of equal size."),
                               QStringLiteral("ROWSxCOLUMNS")),
            QCommandLineOption(QStringLiteral("quality"),
                               QStringLiteral("JPEG quality, 1 to 100 (70 unless given)."),
                               QStringLiteral("N"))};
}

int chopCommand(const CommandCall &call)
{
    const QString &input = call.files.at(0);
    const imagetools::ChopSaveName name = imagetools::splitSaveName(call.files.at(1));
    if (!imagetools::saveExtensionAccepted(name))
        return call.usageError(imagetools::unacceptableExtensionMessage().text);
    ChopRequest request;
    if (const QString problem = readRequest(call, name, request); !problem.isEmpty())
        return call.usageError(problem);
    if (const QString problem = inputFileProblem(input); !problem.isEmpty()) {
        call.console.error(problem);
        return CommandFileFailed;
    }
    ProgressLine progress;
    std::unique_ptr<imagetools::ChopPixels> pixels = openPixels(call, input, progress);
    if (!pixels)
        return CommandFileFailed;
    imagetools::ChopCuts cuts;
    if (const QString problem = cutsFor(request, pixels->size(), cuts); !problem.isEmpty())
        return call.usageError(problem);

    imagetools::ChopSaveOptions options;
    options.jpegQuality = request.quality;
    options.progress = [&progress](int done, int total) {
        progress.show(QStringLiteral("Writing image %1 of %2").arg(done).arg(total));
    };
    const imagetools::ChopSaveResult result =
        imagetools::saveChopImages(*pixels, cuts, name, options);
    progress.clear();
    if (!result) {
        call.console.error(namingFile(result.failedPath, result.message->text));
        return CommandFileFailed;
    }
    return CommandDone;
}

} // namespace app
