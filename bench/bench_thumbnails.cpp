// Thumbnails of a folder of twelve 4000 x 3000 JPEGs (quality 85, made at
// start-up): our thumbnailer at the tool's own sizes and, like for like, at
// 160 x 160 written as JPEG files, beside ImageMagick's
// "convert in.jpg -thumbnail 160x160 out.jpg" and vipsthumbnail, each run
// once per file as a user would, and once for the whole folder (mogrify,
// vipsthumbnail with every file), which leaves out most of their start-up.
// Wall-clock times, since the tools work in child processes.
#include "formats/jpeg.h"
#include "imagetools/thumbnailer.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int PictureCount = 12;
constexpr int PictureWidth = 4000;
constexpr int PictureHeight = 3000;
constexpr int Quality = 85;

// Smooth gradients with fine texture, different in each picture, so that the
// files are as large as photographs of that size.
QImage syntheticPhoto(int seed)
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    quint32 noise = 0x9E3779B9u * static_cast<quint32>(seed + 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = static_cast<int>(noise >> 28);
            row[x] = qRgb((x / 16 + seed * 20 + grain) & 0xFF, (y / 12 + grain) & 0xFF,
                          ((x + y) / 28 + seed * 7) & 0xFF);
        }
    }
    return image;
}

struct PictureFolder {
    QTemporaryDir pictures;
    QTemporaryDir thumbnails;
    std::vector<QString> paths;
    qint64 totalBytes = 0;

    PictureFolder()
    {
        for (int i = 0; i < PictureCount; ++i) {
            const QString path =
                pictures.filePath(QStringLiteral("photo%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
            if (const formats::WriteResult written =
                    formats::encodeJpegFile(syntheticPhoto(i), Quality, path);
                !written)
                std::fprintf(stderr, "%s\n", qPrintable(written.error));
            paths.push_back(path);
            totalBytes += QFileInfo(path).size();
        }
    }

    QString outputFor(const QString &path) const
    {
        return thumbnails.filePath(QFileInfo(path).completeBaseName() + QStringLiteral("_tn.jpg"));
    }
};

// The packaged tool first: a wrapper of the same name earlier in PATH would
// add its own start-up to every run.
std::string findTool(const QString &name)
{
    QString found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin")});
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name);
    return found.toStdString();
}

bool run(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QSize fitIn160(int width, int height)
{
    if (width >= height)
        return {160, static_cast<int>(std::lround(160.0 * height / width))};
    return {static_cast<int>(std::lround(160.0 * width / height)), 160};
}

void countPictures(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * PictureCount);
}

std::string findToolOrSkip(benchmark::State &state, const char *tool)
{
    const std::string executable = findTool(QString::fromLatin1(tool));
    if (executable.empty())
        state.SkipWithError("tool not installed");
    return executable;
}

void ourThumbnails(benchmark::State &state, const PictureFolder *folder)
{
    for (auto _ : state)
        for (const QString &path : folder->paths) {
            const imagetools::Thumbnail thumbnail = imagetools::makeThumbnailFile(path);
            if (!thumbnail) {
                state.SkipWithError(qPrintable(thumbnail.error));
                return;
            }
            benchmark::DoNotOptimize(thumbnail.image.constBits());
        }
    countPictures(state);
    state.counters["MB_per_file"] =
        static_cast<double>(folder->totalBytes) / PictureCount / (1024.0 * 1024.0);
}

void ourThumbnailsTo160Jpeg(benchmark::State &state, const PictureFolder *folder)
{
    for (auto _ : state)
        for (const QString &path : folder->paths) {
            const imagetools::Thumbnail thumbnail = imagetools::makeThumbnailFile(path, fitIn160);
            if (!thumbnail ||
                !formats::encodeJpegFile(thumbnail.image, Quality, folder->outputFor(path))) {
                state.SkipWithError("thumbnail not made");
                return;
            }
        }
    countPictures(state);
}

void runToolPerFile(benchmark::State &state, const PictureFolder *folder, const char *tool,
                    std::vector<std::string> (*commandFor)(const std::string &, const QString &,
                                                           const QString &))
{
    const std::string executable = findToolOrSkip(state, tool);
    if (executable.empty())
        return;
    for (auto _ : state)
        for (const QString &path : folder->paths)
            if (!run(commandFor(executable, path, folder->outputFor(path)))) {
                state.SkipWithError("tool failed");
                return;
            }
    countPictures(state);
}

std::vector<std::string> imageMagickCommand(const std::string &convert, const QString &in,
                                            const QString &out)
{
    return {convert, in.toStdString(), "-thumbnail", "160x160", out.toStdString()};
}

std::vector<std::string> vipsCommand(const std::string &vipsthumbnail, const QString &in,
                                     const QString &out)
{
    return {vipsthumbnail, in.toStdString(), "--size", "160x160", "-o", out.toStdString()};
}

void runToolOnFolder(benchmark::State &state, const PictureFolder *folder, const char *tool,
                     std::vector<std::string> (*commandFor)(const std::string &,
                                                            const PictureFolder &))
{
    const std::string executable = findToolOrSkip(state, tool);
    if (executable.empty())
        return;
    for (auto _ : state)
        if (!run(commandFor(executable, *folder))) {
            state.SkipWithError("tool failed");
            return;
        }
    countPictures(state);
}

std::vector<std::string> withPictures(std::vector<std::string> command, const PictureFolder &folder)
{
    for (const QString &path : folder.paths)
        command.push_back(path.toStdString());
    return command;
}

std::vector<std::string> mogrifyCommand(const std::string &mogrify, const PictureFolder &folder)
{
    return withPictures(
        {mogrify, "-path", folder.thumbnails.path().toStdString(), "-thumbnail", "160x160"},
        folder);
}

std::vector<std::string> vipsFolderCommand(const std::string &vipsthumbnail,
                                           const PictureFolder &folder)
{
    const QString output = folder.thumbnails.filePath(QStringLiteral("%s_tn.jpg"));
    return withPictures({vipsthumbnail, "--size", "160x160", "-o", output.toStdString()}, folder);
}

// What starting a process costs by itself, for reading the tools' times.
std::vector<std::string> trueCommand(const std::string &tool, const QString &, const QString &)
{
    return {tool};
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const PictureFolder folder;
    benchmark::RegisterBenchmark("thumbnails/ours_tool_sizes", ourThumbnails, &folder)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("thumbnails/ours_160_jpeg_files", ourThumbnailsTo160Jpeg, &folder)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("thumbnails/imagemagick_convert_160", runToolPerFile, &folder,
                                 "convert", imageMagickCommand)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("thumbnails/vipsthumbnail_160", runToolPerFile, &folder,
                                 "vipsthumbnail", vipsCommand)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("thumbnails/imagemagick_mogrify_160_one_process", runToolOnFolder,
                                 &folder, "mogrify", mogrifyCommand)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("thumbnails/vipsthumbnail_160_one_process", runToolOnFolder,
                                 &folder, "vipsthumbnail", vipsFolderCommand)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("thumbnails/process_start_only", runToolPerFile, &folder, "true",
                                 trueCommand)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
