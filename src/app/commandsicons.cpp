// The icon commands: icons counts, and with --extract writes each icon as
// the icon window's Save Icon writes it.
#include "app/commands.h"

#include "formats/iconread.h"
#include "formats/iconthumbnail.h"
#include "formats/icowriter.h"
#include "formats/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace app {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Writes DIR/NAME-N.ico for each icon of file, N counted from 1: the icon
// read at its full depth and brought to sixteen colours, as Save Icon does.
// An icon that cannot be had is named and the others are still written.
int extractIcons(const CommandCall &call, const QString &file, const QString &folder)
{
    const std::unique_ptr<formats::IconList> icons = formats::openIconFile(file);
    const QString name = QFileInfo(file).completeBaseName();
    int status = CommandDone;
    for (int index = 0; index < icons->count(); ++index) {
        const QString output =
            QDir(folder).filePath(QStringLiteral("%1-%2.ico").arg(name).arg(index + 1));
        const formats::ImageResult icon = icons->icon(index);
        QString problem;
        if (!icon)
            problem =
                QStringLiteral("%1: icon %2: %3").arg(shown(file)).arg(index + 1).arg(icon.error);
        else if (const formats::WriteResult written = formats::writeIco16File(icon.image, output);
                 !written)
            problem = written.error;
        if (!problem.isEmpty()) {
            call.console.error(problem);
            status = CommandFileFailed;
        }
    }
    return status;
}

bool storedAsPng(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1A\n"));
}

// A bitmap's own depth is in its header; the directory's may be 0. A PNG's
// depth is the directory's, 32 when it gives none.
int depthOf(const QByteArray &bytes, const formats::IconEntry &entry)
{
    if (storedAsPng(bytes))
        return entry.bitCount > 0 ? entry.bitCount : 32;
    return formats::ByteReader(bytes).u16le(14).value_or(0);
}

// One stored image as a PNG file: a PNG as the file holds it, a bitmap
// decoded with its mask or alpha into a PNG with transparency. The name
// carries the image's own size and depth.
QString extractImage(formats::ByteSource &source, const formats::StoredIconImage &stored,
                     const QString &base, QSet<QString> &namesTaken)
{
    std::optional<QByteArray> bytes =
        stored.range ? formats::readStoredImage(source, *stored.range) : std::nullopt;
    if (!bytes)
        return QStringLiteral("Icon image lies outside the file");
    // A resource of a 16-bit program runs to its alignment; the directory
    // gives the image's own length.
    if (stored.entry.size > 0 && stored.entry.size < bytes->size())
        bytes->truncate(static_cast<qsizetype>(stored.entry.size));
    const formats::ImageResult decoded = formats::decodeIconImage(formats::ByteReader(*bytes));
    if (!decoded)
        return decoded.error;
    const QString stem = QStringLiteral("%1-%2x%3-%4")
                             .arg(base)
                             .arg(decoded.image.width())
                             .arg(decoded.image.height())
                             .arg(depthOf(*bytes, stored.entry));
    // A group may hold two images of one size and depth: the second is
    // numbered rather than written over the first.
    QString output = stem + QStringLiteral(".png");
    for (int copy = 2; namesTaken.contains(output); ++copy)
        output = QStringLiteral("%1-%2.png").arg(stem).arg(copy);
    namesTaken.insert(output);
    formats::BytesResult png{*bytes, {}};
    if (!storedAsPng(*bytes))
        png = formats::encodePng(decoded.image);
    if (!png)
        return png.error;
    return formats::writeWholeFile(output, png.bytes).error;
}

// Writes DIR/NAME-N-WxH-BPP.png for every image of every icon of file
// (NAME-N-WxH-BPP-2.png for a second image of the same size and depth).
int extractImages(const CommandCall &call, const QString &file, const QString &folder)
{
    formats::FileSource source(file);
    if (!source.isOpen()) {
        call.console.error(QStringLiteral("Cannot open %1").arg(shown(file)));
        return CommandFileFailed;
    }
    const std::unique_ptr<formats::IconList> icons = formats::openIconList(source);
    const QString name = QFileInfo(file).completeBaseName();
    int status = CommandDone;
    const auto fail = [&](int group, const QString &problem) {
        call.console.error(
            QStringLiteral("%1: icon %2: %3").arg(shown(file)).arg(group).arg(problem));
        status = CommandFileFailed;
    };
    for (int index = 0; index < icons->count(); ++index) {
        const formats::StoredIconImages stored = icons->storedImages(index);
        if (!stored)
            fail(index + 1, stored.error);
        const QString base =
            QDir(folder).filePath(QStringLiteral("%1-%2").arg(name).arg(index + 1));
        QSet<QString> namesTaken;
        for (const formats::StoredIconImage &image : stored.images)
            if (const QString problem = extractImage(source, image, base, namesTaken);
                !problem.isEmpty())
                fail(index + 1, problem);
    }
    return status;
}

} // namespace

QList<QCommandLineOption> iconsOptions()
{
    return {QCommandLineOption(QStringLiteral("extract"),
                               QStringLiteral("Write each icon into the folder DIR."),
                               QStringLiteral("DIR")),
            QCommandLineOption(QStringLiteral("format"),
                               QStringLiteral("What --extract writes: ico (the default) or png."),
                               QStringLiteral("ico|png"))};
}

// A file that opens but holds no icons, or is no program or icon file at
// all, counts 0 as the icon window shows it.
int iconsCommand(const CommandCall &call)
{
    const QString extractName = QStringLiteral("extract");
    const QString formatName = QStringLiteral("format");
    const bool extracting = call.options.isSet(extractName);
    const QString folder = call.options.value(extractName);
    if (call.options.isSet(formatName) && !extracting)
        return call.usageError(QStringLiteral("--format needs --extract DIR"));
    if (extracting && !QFileInfo(folder).isDir())
        return call.usageError(QStringLiteral("'%1': no such folder").arg(shown(folder)));
    if (const QString format = call.options.value(formatName); call.options.isSet(formatName) &&
                                                               format != QLatin1String("ico") &&
                                                               format != QLatin1String("png"))
        return call.usageError(QStringLiteral("'%1': no such format (ico or png)").arg(format));
    const bool images = call.options.value(formatName) == QLatin1String("png");

    int status = CommandDone;
    for (const QString &file : call.files) {
        if (const QString problem = inputOpenProblem(file); !problem.isEmpty()) {
            call.console.error(problem);
            status = CommandFileFailed;
        } else if (extracting) {
            status = std::max(status, images ? extractImages(call, file, folder)
                                             : extractIcons(call, file, folder));
        } else {
            call.console.line(QString::number(formats::iconCountOfFile(file)) + u'\t' + file);
        }
    }
    return status;
}

} // namespace app
