// The thumbnail command: the picture a file manager shows for a program, a
// library or an icon file, made as a desktop thumbnailer is asked to.
#include "app/commands.h"

#include "formats/iconthumbnail.h"
#include "formats/imagelimits.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <optional>

namespace app {

namespace {

const QString SizeOption = QStringLiteral("s");

// A whole number of pixels, written in decimal digits alone.
std::optional<int> sizeFrom(const QString &text)
{
    const std::optional<int> size = digitsValue(text);
    if (!size || *size < 1 || *size > formats::MaxImageSide)
        return std::nullopt;
    return size;
}

struct InputPath {
    QString path;
    QString problem;
};

// A file manager names the file by its URI: file:///home/a/My%20App.exe.
// Only a file of this machine can be read; any other text is a path.
InputPath inputPath(const QString &argument)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (!scheme.match(argument).hasMatch() || !argument.contains(QLatin1String(":/")))
        return {argument, {}};
    const QUrl url(argument);
    const bool local = url.isValid() && url.scheme().compare(u"file", Qt::CaseInsensitive) == 0 &&
                       (url.host().isEmpty() || url.host() == QLatin1String("localhost"));
    if (!local || url.path().isEmpty())
        return {{}, QStringLiteral("%1: not a local file").arg(argument)};
    return {url.path(QUrl::FullyDecoded), {}};
}

} // namespace

QList<QCommandLineOption> thumbnailOptions()
{
    return {QCommandLineOption(SizeOption,
                               QStringLiteral("The largest width and height, in pixels."),
                               QStringLiteral("SIZE"))};
}

int thumbnailCommand(const CommandCall &call)
{
    if (!call.options.isSet(SizeOption))
        return call.usageError(QStringLiteral("missing -s SIZE"));
    const QString sizeText = call.options.value(SizeOption);
    const std::optional<int> side = sizeFrom(sizeText);
    if (!side)
        return call.usageError(
            QStringLiteral("invalid size '%1': give a whole number of pixels from 1 to %2")
                .arg(sizeText)
                .arg(formats::MaxImageSide));
    const InputPath input = inputPath(call.files.at(0));
    QString problem = input.problem.isEmpty() ? inputOpenProblem(input.path) : input.problem;
    formats::BytesResult png;
    if (problem.isEmpty()) {
        formats::FileSource source(input.path);
        png = formats::iconThumbnailPng(source, *side);
        if (!png)
            problem = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(input.path), png.error);
    }
    if (!problem.isEmpty()) {
        call.console.error(problem);
        return CommandFileFailed;
    }
    const formats::WriteResult written = formats::writeWholeFile(call.files.at(1), png.bytes);
    if (!written) {
        call.console.error(written.error);
        return CommandFileFailed;
    }
    return CommandDone;
}

} // namespace app
