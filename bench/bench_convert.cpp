// The converter's two directions on a 4000 x 3000 picture, through the same
// functions its menu uses, beside the Debian tools a user would otherwise
// reach for (cjpeg and djpeg of libjpeg-turbo-progs) on the same files with
// the same settings: quality 70, baseline, the library's defaults otherwise.
// Wall time is the measure: the tools' work is done in child processes.
#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "imagetools/convertfiles.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <string>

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

struct Files {
    QTemporaryDir folder;
    QString bmp = folder.filePath(QStringLiteral("in.bmp"));
    QString jpeg = folder.filePath(QStringLiteral("in.jpg"));
    QString outJpeg = folder.filePath(QStringLiteral("out.jpg"));
    QString outBmp = folder.filePath(QStringLiteral("out.bmp"));

    Files()
    {
        const QImage photo = syntheticPhoto();
        if (!formats::writeBmp24File(photo, bmp) || !formats::encodeJpegFile(photo, Quality, jpeg))
            std::abort();
    }
};

const Files &files()
{
    static const Files instance;
    return instance;
}

std::string quoted(const QString &path)
{
    std::string text(1, '\'');
    text += path.toStdString();
    text += '\'';
    return text;
}

bool toolPresent(const char *tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

void run(benchmark::State &state, const std::string &command)
{
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
}

void outputSize(benchmark::State &state, const QString &path)
{
    state.counters["output_bytes"] = static_cast<double>(QFile(path).size());
}

void ourBmpToJpeg(benchmark::State &state)
{
    const Files &f = files();
    for (auto _ : state)
        if (!imagetools::bmpToJpeg(f.bmp, f.outJpeg, [] { return Quality; })) {
            state.SkipWithError("conversion failed");
            break;
        }
    outputSize(state, f.outJpeg);
}

void cjpegBmpToJpeg(benchmark::State &state)
{
    if (!toolPresent("cjpeg")) {
        state.SkipWithError("cjpeg is not installed (libjpeg-turbo-progs)");
        return;
    }
    const Files &f = files();
    run(state, "cjpeg -quality " + std::to_string(Quality) + " -outfile " + quoted(f.outJpeg) +
                   " " + quoted(f.bmp));
    outputSize(state, f.outJpeg);
}

void ourJpegToBmp(benchmark::State &state)
{
    const Files &f = files();
    for (auto _ : state)
        if (!imagetools::jpegToBmp(f.jpeg, f.outBmp)) {
            state.SkipWithError("conversion failed");
            break;
        }
    outputSize(state, f.outBmp);
}

void djpegJpegToBmp(benchmark::State &state)
{
    if (!toolPresent("djpeg")) {
        state.SkipWithError("djpeg is not installed (libjpeg-turbo-progs)");
        return;
    }
    const Files &f = files();
    run(state, "djpeg -bmp -outfile " + quoted(f.outBmp) + " " + quoted(f.jpeg));
    outputSize(state, f.outBmp);
}

} // namespace

BENCHMARK(ourBmpToJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cjpegBmpToJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ourJpegToBmp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(djpegJpegToBmp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
