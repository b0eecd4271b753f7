// The thumbnail command: the picture a file manager shows for a program, a
// library or an icon file, made as a desktop thumbnailer is asked to.
#include "app/commands.h"

#include "formats/iconthumbnail.h"
#include "formats/imagelimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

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

QString systemCause()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// All of bytes to the open file fd, however the system cuts the writes.
bool writeAllTo(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// A new file beside path, named after it and this process; made afresh
// (never one already there), readable as the user's files are made.
int createBeside(const QString &path, QString &made)
{
    const QFileInfo target(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = target.dir().filePath(
            QStringLiteral(".%1.%2-%3.part").arg(target.fileName()).arg(::getpid()).arg(attempt));
        const int fd = ::open(QFile::encodeName(made).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The thumbnail goes to a new file beside the output, which then takes the
// output's name: a failed write leaves an existing output as it was and no
// part of a file behind. Unlike a saved document it is not forced onto the
// disk first: a file manager keeps thumbnails as a cache that it remakes
// when one is lost, and on a busy disk the wait can take longer than all the
// rest of the thumbnailer's work.
formats::WriteResult writeThumbnail(const QString &path, const QByteArray &bytes)
{
    const QString shown = QDir::toNativeSeparators(path);
    QString made;
    const int fd = createBeside(path, made);
    if (fd < 0) {
        const QString cause = systemCause();
        return {QStringLiteral("Cannot create %1: %2").arg(shown, cause), cause};
    }
    const QByteArray madeName = QFile::encodeName(made);
    const bool written = writeAllTo(fd, bytes);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed &&
        ::rename(madeName.constData(), QFile::encodeName(path).constData()) == 0)
        return {};
    if (!written)
        errno = writeError;
    const QString cause = systemCause();
    ::unlink(madeName.constData());
    return {QStringLiteral("Cannot write %1: %2").arg(shown, cause), cause};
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
    const formats::WriteResult written = writeThumbnail(call.files.at(1), png.bytes);
    if (!written) {
        call.console.error(written.error);
        return CommandFileFailed;
    }
    return CommandDone;
}

} // namespace app
