// The banner at its largest, 628 x 340: each background fill, the rings,
// composing a hundred items (with short captions and with the longest), and
// writing and reading their components file.
#include "banner/components.h"
#include "banner/drawitem.h"
#include "banner/fills.h"
#include "bannerfixture.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using benchfixture::hundredItems;

constexpr int Width = benchfixture::BannerWidth;
constexpr int Height = benchfixture::BannerHeight;
const QString &Blend = benchfixture::BannerBlend;

// The argument, 1 or 0, becomes the boolean flag of the fill, so both variants are timed. The
// store is built before the loop, which keeps its construction out of the figures.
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

void BM_Compose100(benchmark::State &state)
{
    // Building the document also makes a background and measures captions, so it is done once
    // before the loop and ComposeBanner alone is timed.
    const banner::BannerDocument doc = hundredItems();
    for (auto _ : state)
        benchmark::DoNotOptimize(banner::ComposeBanner(doc));
}
BENCHMARK(BM_Compose100)->Unit(benchmark::kMillisecond);

// The hundred items with every text item's caption as long as the argument,
// in the smallest font, so that the most characters stand on the banner:
// composing must stay well within a frame (16 ms) at the longest caption a
// components file may hold.
banner::BannerDocument hundredItemsWithCaptions(int length)
{
    banner::BannerDocument doc = hundredItems();
    const QString pattern = QStringLiteral("Caption &text\tof il1 && ");
    QString caption;
    // Whole copies of the 24-character pattern are added until the length is reached, then the
    // excess is cut: for 256, eleven copies make 264 and the last 8 characters go. A length of
    // zero leaves the caption empty.
    while (caption.size() < length)
        caption += pattern;
    caption.truncate(length);
    for (qsizetype i = 0; i < doc.count(); ++i) {
        // Images and shapes stay as they are, so 34 of the hundred items change.
        if (!std::holds_alternative<banner::TDrawLabel>(doc.item(i)))
            continue;
        // Edited as a copy and handed back through replace at the same index. The box is measured
        // again because caption and font size have changed; left, top and name keep their values.
        banner::TDrawLabel text = std::get<banner::TDrawLabel>(doc.item(i));
        text.caption = caption;
        text.fontSize = banner::MinFontSize;
        const QSize size = banner::MeasureCaption(text);
        text.width = size.width();
        text.height = size.height();
        doc.replace(i, text);
    }
    return doc;
}

void BM_Compose100Captions(benchmark::State &state)
{
    const banner::BannerDocument doc = hundredItemsWithCaptions(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(banner::ComposeBanner(doc));
}
BENCHMARK(BM_Compose100Captions)
    ->Arg(256)
    ->Arg(banner::MaxCaptionLength)
    ->Unit(benchmark::kMillisecond);

void BM_SaveComponents100(benchmark::State &state)
{
    const banner::BannerDocument doc = hundredItems();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("banner.obd"));
    // Every pass writes to the same path, so the size read after the loop is that of the one file
    // left there.
    for (auto _ : state)
        benchmark::DoNotOptimize(banner::SaveComponents(doc, path));
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_SaveComponents100)->Unit(benchmark::kMillisecond);

void BM_OpenComponents100(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("banner.obd"));
    // Written once before the loop, so that only reading is timed. The QTemporaryDir has to
    // outlive the loop, as it deletes its folder when destroyed.
    banner::SaveComponents(hundredItems(), path);
    for (auto _ : state)
        benchmark::DoNotOptimize(banner::OpenComponents(path));
}
BENCHMARK(BM_OpenComponents100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // This has to come before the QGuiApplication, which chooses its platform plugin while being
    // constructed; offscreen needs no display. The application in turn must exist before the
    // benchmarks run, because measuring and drawing text need its fonts, hence a main of its own
    // instead of BENCHMARK_MAIN.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
