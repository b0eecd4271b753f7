// The banner at its largest, 628 x 340: each background fill, the rings,
// composing a hundred items, and writing and reading their components file.
#include "banner/components.h"
#include "banner/drawitem.h"
#include "banner/fills.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Width = 628;
constexpr int Height = 340;
const QString Blend = QStringLiteral("FF0000 00FF00 0000FF FFFF00 00FFFF");

void BM_Spectrum(benchmark::State &state)
{
    htmltext::StopListStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(banner::MakeSpectrum(Width, Height, state.range(0) != 0, store));
}
BENCHMARK(BM_Spectrum)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_MultiColour(benchmark::State &state)
{
    htmltext::StopListStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            banner::MultiColour(Width, Height, Blend, state.range(0) != 0, store));
}
BENCHMARK(BM_MultiColour)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_FillColour(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(banner::FillColour(Width, Height, QStringLiteral("A8CCF0")));
}
BENCHMARK(BM_FillColour)->Unit(benchmark::kMillisecond);

void BM_Circular(benchmark::State &state)
{
    htmltext::StopListStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(banner::Circular(Width, Height, Blend, store));
}
BENCHMARK(BM_Circular)->Unit(benchmark::kMillisecond);

// A hundred items of every kind spread over the banner.
banner::BannerDocument hundredItems()
{
    banner::BannerDocument doc;
    doc.width = Width;
    doc.height = Height;
    htmltext::StopListStore store;
    doc.background = banner::MultiColour(Width, Height, Blend, true, store).image;
    QImage picture = banner::MakeSpectrum(80, 50, false, store).image;
    for (int i = 0; i < 100; ++i) {
        const int left = (i * 37) % (Width - 100);
        const int top = (i * 23) % (Height - 60);
        const int number = doc.NextItemNumber();
        if (i % 3 == 0) {
            banner::TDrawLabel text;
            text.caption = QStringLiteral("Item &%1\tof the banner").arg(i);
            text.fontSize = 10 + i % 20;
            text.fontStyle.bold = i % 2 == 0;
            text.fontColour = 0x0000FF * (i % 2);
            const QSize size = banner::MeasureCaption(text);
            text.width = size.width();
            text.height = size.height();
            text.name = banner::newTextName(number, text.caption);
            text.left = left;
            text.top = top;
            doc.addOnTop(text);
        } else if (i % 3 == 1) {
            banner::TDrawImage image;
            image.picture = picture;
            image.width = picture.width();
            image.height = picture.height();
            image.transparent = i % 2 == 0;
            image.hint = QStringLiteral("/pictures/logo%1.bmp").arg(i);
            image.name = banner::newImageName(number, image.hint);
            image.left = left;
            image.top = top;
            doc.addOnTop(image);
        } else {
            banner::TDrawShape shape;
            shape.shapeType = banner::ShapeType(i % banner::ShapeTypeCount);
            shape.penWidth = 1 + i % 6;
            shape.width = 60 + i % 40;
            shape.height = 30 + i % 30;
            shape.filled = i % 4 != 0;
            shape.brushColour = 0x00FFFF;
            shape.name = banner::newShapeName(shape.shapeType, number, shape.width, shape.height);
            shape.left = left;
            shape.top = top;
            doc.addOnTop(shape);
        }
    }
    return doc;
}

void BM_Compose100(benchmark::State &state)
{
    const banner::BannerDocument doc = hundredItems();
    for (auto _ : state)
        benchmark::DoNotOptimize(banner::ComposeBanner(doc));
}
BENCHMARK(BM_Compose100)->Unit(benchmark::kMillisecond);

void BM_SaveComponents100(benchmark::State &state)
{
    const banner::BannerDocument doc = hundredItems();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("banner.obd"));
    for (auto _ : state)
        benchmark::DoNotOptimize(banner::SaveComponents(doc, path));
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_SaveComponents100)->Unit(benchmark::kMillisecond);

void BM_OpenComponents100(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("banner.obd"));
    banner::SaveComponents(hundredItems(), path);
    for (auto _ : state)
        benchmark::DoNotOptimize(banner::OpenComponents(path));
}
BENCHMARK(BM_OpenComponents100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
