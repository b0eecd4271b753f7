// Thumbnails of a folder of a hundred 4000 x 3000 JPEGs (quality 85, made at
// start-up): the tool's own batch (every core, handed over in order through
// the event loop, as the window gets them) and the same one thread at a
// time, at the tool's own sizes and, like for like, at 160 x 160 written as
// JPEG files; beside vipsthumbnail and ImageMagick's
// "convert in.jpg -thumbnail 160x160 out.jpg", each run once per file as a
// user would, and once for the whole folder (vipsthumbnail with every file,
// mogrify), which leaves out most of their start-up. Wall-clock times, since
// the tools work in child processes.
#include "formats/jpeg.h"
#include "imagetools/thumbnailer.h"

#include <QThread>

#include <functional>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this. run() passes it on, so the tools start with the
// same environment as the benchmark.
extern char **environ;

namespace {

constexpr int PictureCount = 100;
constexpr int PictureWidth = 4000;
constexpr int PictureHeight = 3000;
// Used for the source pictures and for the thumbnails written by our own JPEG benchmarks. The
// command lines of the other tools pass no quality.
constexpr int Quality = 85;

// Smooth gradients with fine texture, different in each picture, so that the
// files are as large as photographs of that size.
QImage syntheticPhoto(int seed)
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    // Each picture starts its noise from a different state, so no two share a texture. The
    // arithmetic is unsigned and wraps by design.
    quint32 noise = 0x9E3779B9u * static_cast<quint32>(seed + 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            // The top four bits give a grain of 0 to 15. In a generator modulo a power of two the
            // high bits repeat far less soon than the low ones.
            const int grain = static_cast<int>(noise >> 28);
            // Red and green carry the grain, blue stays smooth. For seed 3, x 1600, y 1200 and
            // grain 5, red is 100 + 60 + 5 = 165, green 100 + 5 = 105 and blue 100 + 21 = 121. The
            // mask wraps sums above 255 back to 0, which puts hard edges into the gradients.
            row[x] = qRgb((x / 16 + seed * 20 + grain) & 0xFF, (y / 12 + grain) & 0xFF,
                          ((x + y) / 28 + seed * 7) & 0xFF);
        }
    }
    return image;
}

// The source pictures and a separate place for the results. Both directories are deleted with the
// object, so it must outlive every benchmark that holds a pointer to it.
struct PictureFolder {
    QTemporaryDir pictures;
    QTemporaryDir thumbnails;
    std::vector<QString> paths;
    qint64 totalBytes = 0;

    PictureFolder()
    {
        // The number is padded to three digits, photo000.jpg to photo099.jpg. The list is complete
        // before a thread starts, so the threads only read it and need no lock.
        for (int i = 0; i < PictureCount; ++i)
            paths.push_back(
                pictures.filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'))));
        // Made on every core: a hundred pictures take a while.
        const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        std::vector<std::thread> makers;
        makers.reserve(static_cast<std::size_t>(threads));
        for (int t = 0; t < threads; ++t)
            makers.emplace_back([this, t, threads] {
                // Thread t takes every threads-th picture from t on: with 8 threads, thread 3
                // makes 3, 11, 19 and so on to 99. No picture is made twice, and a thread numbered
                // 100 or above has nothing to do. A failed write is reported on stderr and the
                // others go on.
                for (int i = t; i < PictureCount; i += threads)
                    if (const formats::WriteResult written = formats::encodeJpegFile(
                            syntheticPhoto(i), Quality, paths[static_cast<std::size_t>(i)]);
                        !written)
                        std::fprintf(stderr, "%s\n", qPrintable(written.error));
            });
        // The sizes may be summed only after all threads have ended, when the files are fully
        // written.
        for (std::thread &maker : makers)
            maker.join();
        for (const QString &path : paths)
            totalBytes += QFileInfo(path).size();
    }

    QStringList pathList() const { return {paths.begin(), paths.end()}; }

    QString outputFor(const QString &path) const
    {
        // photo007.jpg becomes photo007_tn.jpg in the thumbnails directory. The name is the same
        // on each pass, so later passes overwrite earlier results.
        return thumbnails.filePath(QFileInfo(path).completeBaseName() + QStringLiteral("_tn.jpg"));
    }
};

// The packaged tool first: a wrapper of the same name earlier in PATH would
// add its own start-up to every run.
std::string findTool(const QString &name)
{
    // With a path list given, findExecutable looks only there; PATH is tried when that gives
    // nothing. An empty result means the tool is in neither place.
    QString found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin")});
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name);
    return found.toStdString();
}

// Starts the program and waits for it to end, so the caller's wall time covers its whole life.
// True only for a normal exit with status 0; a failed start or a death by signal gives false. The
// first argument must be a path, since posix_spawn does not search PATH.
bool run(const std::vector<std::string> &arguments)
{
    // These pointers borrow the strings in arguments, which stay alive until the child has been
    // waited for.
    std::vector<char *> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The longer side becomes 160 and the other follows in proportion, rounded: 4000 x 3000 gives 160
// x 120, 3000 x 4000 gives 120 x 160. Smaller pictures are enlarged, 80 x 60 also giving 160 x
// 120. Both sides must be above zero.
QSize fitIn160(int width, int height)
{
    if (width >= height)
        return {160, static_cast<int>(std::lround(160.0 * height / width))};
    return {static_cast<int>(std::lround(160.0 * width / height)), 160};
}

void countPictures(benchmark::State &state)
{
    // One iteration is a pass over the whole folder, so the rate reported is pictures per second,
    // not passes.
    state.SetItemsProcessed(state.iterations() * PictureCount);
}

// On an empty result the benchmark is already marked as skipped, and the caller has only to return
// before its timing loop.
std::string findToolOrSkip(benchmark::State &state, const char *tool)
{
    std::string executable = findTool(QString::fromLatin1(tool));
    if (executable.empty())
        state.SkipWithError("tool not installed");
    return executable;
}

// One picture after another on the calling thread, with no batch or event loop. The folder comes
// as a pointer because its temporary directories cannot be copied.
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
    // The mean size of a source file in units of 1048576 bytes: 104857600 bytes in all would give
    // 1.0.
    state.counters["MB_per_file"] =
        static_cast<double>(folder->totalBytes) / PictureCount / (1024.0 * 1024.0);
}

// As the window makes them: the batch on every core, each thumbnail handed
// over in order through the event loop; what the handler does with it is
// given.
bool runBatch(const PictureFolder &folder, imagetools::ThumbnailSizer sizer,
              const std::function<bool(int, const imagetools::Thumbnail &)> &take)
{
    imagetools::ThumbnailBatch batch(folder.pathList(), sizer);
    QEventLoop loop;
    bool ok = true;
    // The loop is the connection's context object, so the handler runs on this thread. The loop is
    // also destroyed before the batch, which cuts both connections before the captured locals are
    // gone.
    QObject::connect(&batch, &imagetools::ThumbnailBatch::ready, &loop,
                     [&](int index, const imagetools::Thumbnail &thumbnail) {
                         // The first thumbnail that failed, or that take refuses, cancels the rest
                         // and leaves the loop at once.
                         if (!thumbnail || !take(index, thumbnail)) {
                             ok = false;
                             batch.cancel();
                             loop.quit();
                         }
                     });
    QObject::connect(&batch, &imagetools::ThumbnailBatch::finished, &loop, &QEventLoop::quit);
    // Started only after both connections are made, so that no signal is missed.
    batch.start();
    loop.exec();
    return ok && batch.isFinished();
}

void ourBatch(benchmark::State &state, const PictureFolder *folder)
{
    for (auto _ : state)
        if (!runBatch(*folder, imagetools::thumbnailSize,
                      [](int, const imagetools::Thumbnail &thumbnail) {
                          benchmark::DoNotOptimize(thumbnail.image.constBits());
                          return true;
                      })) {
            state.SkipWithError("thumbnail not made");
            return;
        }
    countPictures(state);
    state.counters["threads"] = QThread::idealThreadCount();
}

void ourBatchTo160Jpeg(benchmark::State &state, const PictureFolder *folder)
{
    // The handler runs on the event loop's thread, so the JPEG files are written one at a time
    // there. The index is the picture's place in paths, as pathList() keeps that order.
    for (auto _ : state)
        if (!runBatch(*folder, fitIn160, [folder](int index, const imagetools::Thumbnail &t) {
                const QString &path = folder->paths[static_cast<std::size_t>(index)];
                return static_cast<bool>(
                    formats::encodeJpegFile(t.image, Quality, folder->outputFor(path)));
            })) {
            state.SkipWithError("thumbnail not made");
            return;
        }
    countPictures(state);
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
    // Looked up before the loop, so the search is not timed.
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
    // ImageMagick takes 160x160 as a box to fit into and keeps the proportions, so these pictures
    // come out at 160 x 120, as with fitIn160.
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

// The pictures go last, after the options. The command is taken by value and extended in place.
std::vector<std::string> withPictures(std::vector<std::string> command, const PictureFolder &folder)
{
    for (const QString &path : folder.paths)
        command.push_back(path.toStdString());
    return command;
}

std::vector<std::string> mogrifyCommand(const std::string &mogrify, const PictureFolder &folder)
{
    // Without -path mogrify would overwrite the source pictures, which the other benchmarks still
    // read.
    return withPictures(
        {mogrify, "-path", folder.thumbnails.path().toStdString(), "-thumbnail", "160x160"},
        folder);
}

std::vector<std::string> vipsFolderCommand(const std::string &vipsthumbnail,
                                           const PictureFolder &folder)
{
    // vipsthumbnail puts each input's base name in place of %s, which gives the same names as
    // outputFor().
    const QString output = folder.thumbnails.filePath(QStringLiteral("%s_tn.jpg"));
    return withPictures({vipsthumbnail, "--size", "160x160", "-o", output.toStdString()}, folder);
}

// What starting a process costs by itself, for reading the tools' times.
std::vector<std::string> trueCommand(const std::string &tool, const QString &, const QString &)
{
    // Both paths are dropped. Through runToolPerFile a pass is a hundred bare process starts, so
    // 100 ms would mean 1 ms of each per-file tool's time per picture.
    return {tool};
}

} // namespace

int main(int argc, char **argv)
{
    // Takes the library's own options out of argv; whatever is left is refused before the slow
    // making of the pictures.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Must exist before the batches run their event loops.
    QCoreApplication app(argc, argv);
    const PictureFolder folder;
    // Wall time matters here too: the CPU time of the main thread would leave out the batch's
    // worker threads.
    benchmark::RegisterBenchmark("thumbnails/ours_batch_tool_sizes", ourBatch, &folder)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("thumbnails/ours_batch_160_jpeg_files", ourBatchTo160Jpeg, &folder)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("thumbnails/ours_one_thread_tool_sizes", ourThumbnails, &folder)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("thumbnails/ours_one_thread_160_jpeg_files",
                                 ourThumbnailsTo160Jpeg, &folder)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // The fixed count keeps the library from repeating a pass of a hundred processes to fill its
    // minimum time.
    benchmark::RegisterBenchmark("thumbnails/imagemagick_convert_160", runToolPerFile, &folder,
                                 "convert", imageMagickCommand)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
    benchmark::RegisterBenchmark("thumbnails/vipsthumbnail_160", runToolPerFile, &folder,
                                 "vipsthumbnail", vipsCommand)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("thumbnails/imagemagick_mogrify_160_one_process", runToolOnFolder,
                                 &folder, "mogrify", mogrifyCommand)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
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
