// The thumbnails command: one small JPEG a picture, the thumbnail the
// thumbnail window shows in the picture's cell.
#include "app/commandprogress.h"
#include "app/commands.h"

#include "formats/jpeg.h"
#include "formats/wholefile.h"
#include "imagetools/thumbnailer.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace app {

namespace {

// The quality dialog's first position, as the other JPEG writers take it.
constexpr int ThumbnailQuality = 70;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The reader's messages mostly name their file; one that does not has the
// file put first.
QString namingFile(const QString &path, const QString &text)
{
    return text.contains(path) || text.contains(shown(path)) ? text
                                                             : shown(path) + u':' + u' ' + text;
}

// The output of each input: DIR/NAME.jpg, NAME the file name less its last
// extension. Two inputs of one name would write one file: the later of them
// gets an empty path and is refused.
QStringList outputPaths(const QStringList &inputs, const QString &folder)
{
    QStringList outputs;
    QHash<QString, QString> taken; // output path -> the input that writes it
    for (const QString &input : inputs) {
        const QString output =
            QDir(folder).filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".jpg"));
        if (taken.contains(output)) {
            outputs.append(QString());
            continue;
        }
        taken.insert(output, input);
        outputs.append(output);
    }
    return outputs;
}

// The thumbnail's JPEG in its file, or why there is none.
QString writeThumbnail(const imagetools::Thumbnail &thumbnail, const QString &output)
{
    if (thumbnail.image.isNull())
        return QStringLiteral("the picture has no pixels to show");
    const formats::BytesResult bytes = formats::encodeJpeg(thumbnail.image, ThumbnailQuality);
    if (!bytes)
        return bytes.error;
    const formats::WriteResult written = formats::writeWholeFile(output, bytes.bytes);
    return written.error;
}

} // namespace

QList<QCommandLineOption> thumbnailsOptions()
{
    return {QCommandLineOption(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                               QStringLiteral("The folder the thumbnails are written to."),
                               QStringLiteral("DIR"))};
}

int thumbnailsCommand(const CommandCall &call)
{
    const QString outputName = QStringLiteral("output");
    if (!call.options.isSet(outputName))
        return call.usageError(QStringLiteral("give the folder to write to: --output DIR"));
    const QString folder = call.options.value(outputName);
    if (!QFileInfo(folder).isDir())
        return call.usageError(QStringLiteral("'%1': no such folder").arg(shown(folder)));

    const QStringList outputs = outputPaths(call.files, folder);
    int status = CommandDone;
    ProgressLine progress;
    const auto fail = [&](const QString &message) {
        progress.clear();
        call.console.error(message);
        status = CommandFileFailed;
    };
    // A folder or a pipe is told at once: reading a pipe could wait for ever.
    QStringList inputs;
    QStringList inputOutputs;
    QSet<QString> pictures; // every input, as its canonical path
    for (const QString &input : call.files)
        if (const QString path = QFileInfo(input).canonicalFilePath(); !path.isEmpty())
            pictures.insert(path);
    for (qsizetype i = 0; i < call.files.size(); ++i) {
        const QString &input = call.files.at(i);
        if (const QString problem = inputFileProblem(input); !problem.isEmpty())
            fail(problem);
        else if (outputs.at(i).isEmpty())
            fail(QStringLiteral("%1: another file of that name writes its thumbnail")
                     .arg(shown(input)));
        else if (pictures.contains(QFileInfo(outputs.at(i)).canonicalFilePath()))
            fail(QStringLiteral("%1: its thumbnail would replace a picture given: %2")
                     .arg(shown(input), shown(outputs.at(i))));
        else {
            inputs.append(input);
            inputOutputs.append(outputs.at(i));
        }
    }
    if (inputs.isEmpty())
        return status;

    // The batch decodes on every core and hands the thumbnails over in order
    // on this thread, through its event loop.
    imagetools::ThumbnailBatch batch(inputs);
    QEventLoop loop;
    QObject::connect(
        &batch, &imagetools::ThumbnailBatch::ready, &loop,
        [&](int index, const imagetools::Thumbnail &thumbnail) {
            const QString &input = inputs.at(index);
            const QString problem =
                thumbnail ? writeThumbnail(thumbnail, inputOutputs.at(index)) : thumbnail.error;
            if (!problem.isEmpty())
                fail(namingFile(input, problem));
            progress.show(QStringLiteral("Thumbnail %1 of %2").arg(index + 1).arg(batch.count()));
        });
    QObject::connect(&batch, &imagetools::ThumbnailBatch::finished, &loop, &QEventLoop::quit);
    batch.start();
    loop.exec();
    progress.clear();
    return status;
}

} // namespace app
