// Save Images of the chop tool on a 12000 x 8000 picture cut into 625
// segments (24 cuts each way, 480 x 320 each), BMP and JPEG at quality 70,
// beside ImageMagick cutting the same tiles from the same BMP file:
//   convert in.bmp -crop 480x320 +repage -type TrueColor BMP3:tile_%d.bmp
//   convert in.bmp -crop 480x320 +repage -quality 70 tile_%d.jpg
// Debian's ImageMagick policy (256 MiB of memory, 1 GiB of disk cache) refuses
// a picture this size ("cache resources exhausted"), so convert runs with a
// policy of its own that keeps the picture in memory. Ours is timed saving the picture already
// loaded, as the window does, and reading the BMP file first, as convert
// must. Wall time is the measure: convert works in a child process.
#include "formats/bmp.h"
#include "imagetools/chopsegments.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int Width = 12000;
constexpr int Height = 8000;
constexpr int Cells = 25;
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
            row[x] = qRgb((x / 40 + n) & 0xFF, (y / 30 + n) & 0xFF, ((x + y) / 70 + n) & 0xFF);
        }
    }
    return image;
}

struct Setup {
    QTemporaryDir folder;
    QString bmp = folder.filePath(QStringLiteral("in.bmp"));
    QString ours = folder.filePath(QStringLiteral("ours"));
    QString theirs = folder.filePath(QStringLiteral("theirs"));
    QString roomyPolicy = folder.filePath(QStringLiteral("policy"));
    QImage picture = syntheticPhoto();
    imagetools::ChopCuts cuts{Width, Height};

    Setup()
    {
        for (int i = 1; i < Cells; ++i) {
            cuts.columns.toggle(i * Width / Cells);
            cuts.rows.toggle(i * Height / Cells);
        }
        QDir dir(folder.path());
        if (!formats::writeBmp24File(picture, bmp) || !dir.mkdir("ours") || !dir.mkdir("theirs") ||
            !dir.mkdir("policy"))
            std::abort();
        QFile policy(roomyPolicy + QStringLiteral("/policy.xml"));
        if (!policy.open(QIODevice::WriteOnly) ||
            policy.write("<policymap>\n"
                         "  <policy domain=\"resource\" name=\"memory\" value=\"8GiB\"/>\n"
                         "  <policy domain=\"resource\" name=\"map\" value=\"8GiB\"/>\n"
                         "  <policy domain=\"resource\" name=\"area\" value=\"1GP\"/>\n"
                         "</policymap>\n") < 0)
            std::abort();
    }
};

Setup &setup()
{
    static Setup instance;
    return instance;
}

std::string quoted(const QString &path)
{
    return '\'' + path.toStdString() + '\'';
}

imagetools::ChopSaveName outputName(const char *extension)
{
    return imagetools::splitSaveName(setup().ours + QStringLiteral("/pic") +
                                     QLatin1String(extension));
}

void save(benchmark::State &state, const QImage &picture, const char *extension)
{
    imagetools::ChopSaveOptions options;
    options.jpegQuality = Quality;
    const auto result =
        imagetools::saveChopImages(picture, setup().cuts, outputName(extension), options);
    if (!result)
        state.SkipWithError(qPrintable(result.message->text));
}

// The process's peak resident memory, in MiB, since the last reset.
void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double peakMemoryMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

void ourSave(benchmark::State &state, const char *extension)
{
    const QImage &picture = setup().picture;
    resetPeakMemory();
    for (auto _ : state)
        save(state, picture, extension);
    state.counters["segments"] = setup().cuts.imageCount();
    // Beside the picture (366 MiB) there should be little more than a segment a thread.
    state.counters["peak_MiB"] = peakMemoryMiB();
}

void ourOpenAndSave(benchmark::State &state, const char *extension)
{
    for (auto _ : state) {
        const formats::ImageResult picture = formats::readBmpFile(setup().bmp);
        if (!picture) {
            state.SkipWithError(qPrintable(picture.error));
            break;
        }
        save(state, picture.image, extension);
    }
}

void convertTiles(benchmark::State &state, const char *output)
{
    if (std::system("command -v convert >/dev/null 2>&1") != 0) {
        state.SkipWithError("convert is not installed (imagemagick)");
        return;
    }
    const Setup &s = setup();
    std::string command = "MAGICK_CONFIGURE_PATH=" + quoted(s.roomyPolicy) + " convert " +
                          quoted(s.bmp) + " -crop " + std::to_string(Width / Cells) + "x" +
                          std::to_string(Height / Cells) + " +repage " + output;
    command = "cd " + quoted(s.theirs) + " && " + command;
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
}

constexpr const char *ImBmp = "-type TrueColor BMP3:tile_%d.bmp";
constexpr const char *ImJpeg = "-quality 70 tile_%d.jpg";

} // namespace

BENCHMARK_CAPTURE(ourSave, bmp, ".bmp")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ourOpenAndSave, bmp, ".bmp")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(convertTiles, bmp_in_memory, ImBmp)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(ourSave, jpeg, ".jpg")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ourOpenAndSave, jpeg, ".jpg")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(convertTiles, jpeg_in_memory, ImJpeg)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_MAIN();
