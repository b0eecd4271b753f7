/*
 * Times the generator that turns plain text into coloured HTML, once as a blend between two
 * colours and once as a spectrum. Both benchmarks go through runGenerator, which prepares the text
 * and a single generator before the loop and reuses them on every pass, so the figures cover
 * generation only.
 */
#include "htmltext/colourseq.h"

#include <benchmark/benchmark.h>

namespace {

QString sampleText(qsizetype bytes)
{
    const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog, again.\r\n");
    // One copy more than the division gives makes the text long enough before the cut: for 1024
    // characters, 20 copies of the 53-character line make 1060.
    QString text = line.repeated(bytes / line.size() + 1);
    text.truncate(bytes);
    return text;
}

void runGenerator(benchmark::State &state, bool spectrum)
{
    const QString text = sampleText(state.range(0));
    htmltext::StopListStore stopList;
    htmltext::ColourTextGenerator generator(stopList);
    generator.BlendStartHex = QStringLiteral("FF0000");
    generator.BlendEndHex = QStringLiteral("0000FF");
    for (auto _ : state) {
        const htmltext::GenerationResult result =
            spectrum ? generator.CreateSpectrum(text) : generator.Gradient(text);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(generator.GeneratedHtml().constData());
    }
    // This yields bytes per second; per_byte below is the reciprocal view.
    state.SetBytesProcessed(state.iterations() * state.range(0));
    // Seconds per byte of text, shown with an SI prefix (16n is 16 ns a byte).
    state.counters["per_byte"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_Blend(benchmark::State &state)
{
    runGenerator(state, false);
}

void BM_Spectrum(benchmark::State &state)
{
    runGenerator(state, true);
}

} // namespace

// 1 KB to 2 MB of text; each byte becomes 28 characters of HTML.
BENCHMARK(BM_Blend)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 18)->Arg(1 << 20)->Arg(1 << 21);
BENCHMARK(BM_Spectrum)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 18)->Arg(1 << 20)->Arg(1 << 21);

BENCHMARK_MAIN();
