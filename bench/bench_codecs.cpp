// The converter's two directions on a photograph-sized image, through an
// image and straight between the file's rows and the codec (as the converter
// does), and the thumbnail decode at 1/8 scale.
#include "formats/bmp.h"
#include "formats/jpeg.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

// Each channel is a different mix of x and y cut to 8 bits, so the values wrap around and give
// sharp edges as well as ramps. At x = 300, y = 10 the pixel is (62, 38, 90).
QImage syntheticPhoto()
{
    QImage image(3000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb((x * 7 + y) & 0xFF, (x ^ y) & 0xFF, (y * 3 + x / 5) & 0xFF);
    }
    return image;
}

// Made on the first call and kept until the program ends, so the pointer into these bytes that
// bmpRowsToJpeg holds stays valid throughout its loop.
const QByteArray &bmpFile()
{
    static const QByteArray bytes = formats::writeBmp24(syntheticPhoto()).bytes;
    return bytes;
}

const QByteArray &jpegFile()
{
    static const QByteArray bytes = formats::encodeJpeg(syntheticPhoto(), 70).bytes;
    return bytes;
}

void bmpToJpeg(benchmark::State &state)
{
    for (auto _ : state) {
        const formats::ImageResult image = formats::readBmp(bmpFile());
        benchmark::DoNotOptimize(formats::encodeJpeg(image.image, 70).bytes.size());
    }
}

void jpegToBmp(benchmark::State &state)
{
    for (auto _ : state) {
        const formats::ImageResult image = formats::decodeJpeg(jpegFile());
        benchmark::DoNotOptimize(formats::writeBmp24(image.image).bytes.size());
    }
}

void bmpRowsToJpeg(benchmark::State &state)
{
    // The header is parsed once outside the loop, so only the encoding is timed, whereas bmpToJpeg
    // reads the file into an image on every pass.
    const formats::BmpInfo info = formats::readBmpInfo(bmpFile());
    const auto *top = reinterpret_cast<const uchar *>(bmpFile().constData()) + info.topRowOffset;
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::encodeJpegBgr24(top, static_cast<qsizetype>(info.rowStep),
                                                          static_cast<int>(info.width),
                                                          static_cast<int>(info.height), 70)
                                     .bytes.size());
}

void jpegStraightToBmp(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::decodeJpegToBmp24(jpegFile()).bytes().size());
}

void jpegThumbnailDecode(benchmark::State &state)
{
    // An eighth of 3000 x 2000 is 375 x 250, which still covers the 100 x 100 asked for.
    for (auto _ : state)
        benchmark::DoNotOptimize(formats::decodeJpeg(jpegFile(), 100, 100).image.width());
}

} // namespace

BENCHMARK(bmpToJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(bmpRowsToJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(jpegToBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(jpegStraightToBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(jpegThumbnailDecode)->Unit(benchmark::kMillisecond);
// The stock main is enough here: QImage pixels can be used without a QGuiApplication.
BENCHMARK_MAIN();
