// The converter's two directions on a 4000 x 3000 picture, through the same
// functions its menu uses, beside the Debian tools a user would otherwise
// reach for (cjpeg and djpeg of libjpeg-turbo-progs) on the same files with
// the same settings: quality 70, baseline, the library's defaults otherwise.
// The floors: djpeg decoding to /dev/null, cjpeg reading a PPM of the same
// picture. Wall time is the measure: the tools' work is done in child
// processes, and each of ours runs in a child too, forked, so that its peak
// resident memory (peak_MB, less what a child that does nothing holds) can be
// set beside the tools'.
#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "imagetools/convertfiles.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int Width = 4000;
constexpr int Height = 3000;
constexpr int Quality = 70;

// Smooth gradients with a little noise, so that the coder works as hard as on
// a photograph rather than on flat colour.
QImage syntheticPhoto()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    std::uint32_t noise = 1;
    for (int y = 0; y < Height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int n = static_cast<int>(noise >> 29); // 0..7
            row[x] = qRgb((x / 16 + n) & 0xFF, (y / 12 + n) & 0xFF, ((x + y) / 28 + n) & 0xFF);
        }
    }
    return image;
}

// The picture as a binary PPM, cjpeg's own input format.
bool writePpm(const QImage &image, const QString &path)
{
    QByteArray bytes = "P6\n" + QByteArray::number(image.width()) + " " +
                       QByteArray::number(image.height()) + "\n255\n";
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            bytes.append(static_cast<char>(qRed(row[x])));
            bytes.append(static_cast<char>(qGreen(row[x])));
            bytes.append(static_cast<char>(qBlue(row[x])));
        }
    }
    return static_cast<bool>(formats::writeWholeFile(path, bytes));
}

struct Files {
    QTemporaryDir folder;
    QString bmp = folder.filePath(QStringLiteral("in.bmp"));
    QString ppm = folder.filePath(QStringLiteral("in.ppm"));
    QString jpeg = folder.filePath(QStringLiteral("in.jpg"));
    QString outJpeg = folder.filePath(QStringLiteral("out.jpg"));
    QString outBmp = folder.filePath(QStringLiteral("out.bmp"));

    Files()
    {
        const QImage photo = syntheticPhoto();
        if (!formats::writeBmp24File(photo, bmp) || !writePpm(photo, ppm) ||
            !formats::encodeJpegFile(photo, Quality, jpeg))
            std::abort();
    }
};

const Files &files()
{
    static const Files instance;
    return instance;
}

bool toolPresent(const char *tool)
{
    return access(tool, X_OK) == 0;
}

// The child's peak resident memory in MiB, or a negative number when it failed.
double waitForChild(pid_t child)
{
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double spawnTool(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return waitForChild(child);
}

// Ours in a forked child: the same start and end as a tool's process, and
// its own peak memory.
double forkOurs(const std::function<bool()> &work)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(work() ? 0 : 1);
    return child < 0 ? -1 : waitForChild(child);
}

double idleChildPeak()
{
    static const double peak = forkOurs([] { return true; });
    return peak;
}

void timeRuns(benchmark::State &state, const std::function<double()> &once, bool ours)
{
    double peak = 0;
    for (auto _ : state) {
        const double p = once();
        if (p < 0) {
            state.SkipWithError("conversion failed");
            return;
        }
        peak = std::max(peak, p);
    }
    state.counters["peak_MB"] = ours ? peak - idleChildPeak() : peak;
}

void outputSize(benchmark::State &state, const QString &path)
{
    state.counters["output_bytes"] = static_cast<double>(QFile(path).size());
}

// A child of this large process starts out with its pages counted: the
// tool's own peak comes from one run under /usr/bin/time, whose child starts
// small.
double toolPeak(const std::vector<std::string> &arguments)
{
    std::string command = "/usr/bin/time -f %M";
    for (const std::string &a : arguments)
        command += " '" + a + "'";
    command += " 2>&1 >/dev/null | tail -n 1";
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read ? std::atof(line) / 1024.0 : -1;
}

void runTool(benchmark::State &state, const std::vector<std::string> &arguments,
             const QString &output)
{
    if (!toolPresent(arguments[0].c_str())) {
        state.SkipWithError("tool not installed (libjpeg-turbo-progs)");
        return;
    }
    timeRuns(
        state, [&] { return spawnTool(arguments); }, false);
    state.counters["peak_MB"] = toolPeak(arguments);
    if (!output.isEmpty())
        outputSize(state, output);
}

std::string path(const QString &p)
{
    return p.toStdString();
}

void ourBmpToJpeg(benchmark::State &state)
{
    const Files &f = files();
    timeRuns(
        state,
        [&] {
            return forkOurs([&] {
                return static_cast<bool>(
                    imagetools::bmpToJpeg(f.bmp, f.outJpeg, [] { return Quality; }));
            });
        },
        true);
    outputSize(state, f.outJpeg);
}

// The conversion without its file write.
void ourBmpToJpegInMemory(benchmark::State &state)
{
    const Files &f = files();
    timeRuns(
        state,
        [&] {
            return forkOurs([&] {
                const formats::LargeFile file = formats::readLargeFile(f.bmp);
                const formats::BmpInfo info = formats::readBmpInfo(file.buffer.bytes());
                const uchar *top = file.buffer.data() + info.topRowOffset;
                return formats::encodeJpegBgr24(top, static_cast<qsizetype>(info.rowStep),
                                                static_cast<int>(info.width),
                                                static_cast<int>(info.height), Quality)
                           .bytes.size() > 0;
            });
        },
        true);
}

void cjpegPpmToJpeg(benchmark::State &state)
{
    const Files &f = files();
    runTool(state,
            {"/usr/bin/cjpeg", "-quality", std::to_string(Quality), "-outfile", path(f.outJpeg),
             path(f.ppm)},
            f.outJpeg);
}

void cjpegBmpToJpeg(benchmark::State &state)
{
    const Files &f = files();
    runTool(state,
            {"/usr/bin/cjpeg", "-quality", std::to_string(Quality), "-outfile", path(f.outJpeg),
             path(f.bmp)},
            f.outJpeg);
}

void ourJpegToBmp(benchmark::State &state)
{
    const Files &f = files();
    timeRuns(
        state,
        [&] {
            return forkOurs(
                [&] { return static_cast<bool>(imagetools::jpegToBmp(f.jpeg, f.outBmp)); });
        },
        true);
    outputSize(state, f.outBmp);
}

// The conversion without its file write (the write's sync to disk is most of
// the difference to the in-memory floor).
void ourJpegToBmpInMemory(benchmark::State &state)
{
    const Files &f = files();
    timeRuns(
        state,
        [&] {
            return forkOurs([&] {
                const formats::BytesResult file = formats::readWholeFile(f.jpeg);
                return file && formats::decodeJpegToBmp24(file.bytes).bytes().size() > 0;
            });
        },
        true);
}

// What forking this process and ending the child cost by themselves.
void ourForkOnly(benchmark::State &state)
{
    timeRuns(
        state, [] { return forkOurs([] { return true; }); }, true);
}

void djpegJpegToNull(benchmark::State &state)
{
    const Files &f = files();
    runTool(state, {"/usr/bin/djpeg", "-outfile", "/dev/null", path(f.jpeg)}, {});
}

void djpegJpegToBmp(benchmark::State &state)
{
    const Files &f = files();
    runTool(state, {"/usr/bin/djpeg", "-bmp", "-outfile", path(f.outBmp), path(f.jpeg)}, f.outBmp);
}

} // namespace

BENCHMARK(ourBmpToJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ourBmpToJpegInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cjpegPpmToJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cjpegBmpToJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ourJpegToBmp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ourJpegToBmpInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ourForkOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(djpegJpegToNull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(djpegJpegToBmp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
