// Variable substitution on texts of 100 KB and 1 MB with one %name% reference per 100 bytes: the time per
// byte at both sizes, and their ratio (1 for linear time).
#include "BenchSupport.h"

#include "engine/VariableAction.h"
#include "engine/VariableManager.h"

#include <cstdio>
#include <exception>

namespace {

constexpr int kSmall = 100 * 1000;
constexpr int kLarge = 1000 * 1000;
constexpr int kChunk = 100;

// These four names are referenced in rotation. The stored "unused" variable never appears in the
// text.
const QString kNames[] = {QStringLiteral("user"), QStringLiteral("Host"), QStringLiteral("target_dir"),
                          QStringLiteral("stamp")};

void StoreVariables() {
    TheVariableManager().Clear();
    TheVariableManager().SetValue(QStringLiteral("user"), QStringLiteral("operator"));
    TheVariableManager().SetValue(QStringLiteral("host"), QStringLiteral("build-07.example.org"));
    TheVariableManager().SetValue(QStringLiteral("Target_Dir"), QStringLiteral("/srv/backup/nightly"));
    TheVariableManager().SetValue(QStringLiteral("stamp"), QStringLiteral("20250101-0300"));
    TheVariableManager().SetValue(QStringLiteral("unused"), QStringLiteral("never referenced"));
}

// Each 100-character chunk: a reference, then plain words up to the chunk's end.
QString TextOfSize(int size) {
    QString text;
    text.reserve(size);
    // Each chunk is "%name% copied " padded with words, cut to 99 characters and given a '\n', so
    // it is exactly 100 characters. For size 100000 that makes 1000 chunks, and the final truncate
    // handles sizes that are not a multiple of 100.
    for (int i = 0; text.size() < size; ++i) {
        QString chunk = u'%' + kNames[i % std::size(kNames)] + QStringLiteral("% copied ");
        while (chunk.size() < kChunk)
            chunk += QStringLiteral("files and folders ");
        chunk.truncate(kChunk - 1);
        text += chunk + u'\n';
    }
    text.truncate(size);
    return text;
}

void BM_Substitute(benchmark::State& state) {
    StoreVariables();
    // The text is built outside the timed loop, so only Substitute is measured.
    const QString text = TextOfSize(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TRuntimeVarOwner::Substitute(text));
    // Throughput counts each character of the input text once per iteration.
    state.SetBytesProcessed(state.iterations() * state.range(0));
    // The iteration-invariant rate gives size × iterations / time, and kInvert turns that into
    // seconds per character.
    state.counters["per_byte"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Substitute)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Repetitions(9);

void Report(const TMedianReporter& reporter) {
    // The name matches the key format "BM_Substitute/100000". Dividing the per-iteration median by
    // the size gives seconds per character.
    const double small = reporter.MedianSeconds("BM_Substitute/" + std::to_string(kSmall)) / kSmall;
    const double large = reporter.MedianSeconds("BM_Substitute/" + std::to_string(kLarge)) / kLarge;
    // For example, 20 ns per byte at 100 KB and 25 ns per byte at 1 MB give a ratio of 1.25, which
    // meets the target.
    const double ratio = large / small;
    std::printf("\nSubstitute, one %%name%% per %d bytes (median of the repetitions):\n", kChunk);
    std::printf("  100 KB: %.2f ns/byte\n  1 MB:   %.2f ns/byte\n", small * 1e9, large * 1e9);
    std::printf("  ratio 1 MB / 100 KB per byte: %.3f (target <= 1.5: %s)\n", ratio, ratio <= 1.5 ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Report throws when a filter skipped either size, because that median is then missing.
    try {
        Report(reporter);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bw_bench_substitute: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
