// Saving and loading a script document in both forms, in process, against xmllint parsing the plain XML
// form as a whole process; peak memory of a load is taken from a process that only loads.
//   bw_bench_documents [ROWS [ROUNDS]] [--benchmark_... options]
#include "BenchSupport.h"

#include "engine/JobTable.h"
#include "engine/ScriptDocument.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// Holds the temporary folder, the table and the input documents. The benchmark lambdas keep a
// reference to this object, so it must outlive RunSpecifiedBenchmarks.
struct TDocuments {
    QTemporaryDir Dir;
    TJobTable Table;
    // Computed once, so every SaveTrailer iteration writes the same trailer text.
    QString Metadata = ScriptMetadata(QStringLiteral("Documents"));
    QString Trailer, Plain, Tiny;

    explicit TDocuments(int rows) {
        if (!Dir.isValid())
            throw std::runtime_error("cannot create a temporary folder");
        Trailer = Dir.filePath(QStringLiteral("doc.bwk"));
        Plain = Dir.filePath(QStringLiteral("doc-plain.bwk"));
        Tiny = Dir.filePath(QStringLiteral("tiny-plain.bwk"));
        // Tiny is written before any rows are appended, which makes it the empty script whose cost
        // is only start-up. Moving this line after AppendOutputRows would break that.
        WritePlainScriptDocument(Table, Tiny);
        AppendOutputRows(Table, rows);
        // Trailer and Plain hold the same rows in the two forms.
        WriteScriptDocument(Table, Trailer, Metadata);
        WritePlainScriptDocument(Table, Plain);
    }
    // Saves go to separate scratch files so they never overwrite the loaded inputs.
    QString Scratch(const QString& name) const { return Dir.filePath(name); }
};

void RegisterInProcess(const TDocuments& docs) {
    const QString trailerOut = docs.Scratch(QStringLiteral("save.bwk"));
    const QString plainOut = docs.Scratch(QStringLiteral("save-plain.bwk"));
    // Each benchmark runs 5 repetitions in milliseconds, so TMedianReporter gets five
    // per-iteration times per name.
    const auto configure = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Repetitions(5); };
    // The output path is captured by value because this function's locals are gone by the time the
    // benchmarks run.
    configure(benchmark::RegisterBenchmark("SaveTrailer", [&docs, trailerOut](benchmark::State& state) {
        for (auto _ : state)
            WriteScriptDocument(docs.Table, trailerOut, docs.Metadata);
    }));
    configure(benchmark::RegisterBenchmark("SavePlainXml", [&docs, plainOut](benchmark::State& state) {
        for (auto _ : state)
            WritePlainScriptDocument(docs.Table, plainOut);
    }));
    for (const auto& [name, file] : {std::pair{"LoadTrailer", docs.Trailer}, std::pair{"LoadPlainXml", docs.Plain}}) {
        configure(benchmark::RegisterBenchmark(name, [file = file](benchmark::State& state) {
            for (auto _ : state) {
                // A fresh table on every iteration means each load starts empty. Building and
                // destroying the table falls inside the timed loop.
                TJobTable table;
                ReadScriptDocument(table, file);
                // Using the row count keeps the load's result observable to the optimiser.
                benchmark::DoNotOptimize(table.RecordCount());
            }
        }));
    }
}

std::vector<TTimedCommand> TimeProcesses(const TDocuments& docs, int rounds) {
    const auto path = [](const QString& file) { return file.toStdString(); };
    // ReportRatios reads these by position: 0 is xmllint on plain, 1 xmllint on tiny, 2 the loader
    // on plain, 3 the loader on trailer, 4 the loader on tiny. Reordering this list breaks that
    // report.
    std::vector<TTimedCommand> timed = {
        {"xmllint --noout (plain XML form)", {BW_XMLLINT, "--noout", path(docs.Plain)}},
        {"xmllint --noout (empty script: start cost)", {BW_XMLLINT, "--noout", path(docs.Tiny)}},
        {"bw_bench_load (plain XML form)", {BW_LOADER, path(docs.Plain)}},
        {"bw_bench_load (trailer form)", {BW_LOADER, path(docs.Trailer)}},
        {"bw_bench_load (empty script: start cost)", {BW_LOADER, path(docs.Tiny)}},
    };
    TimeInterleaved(timed, rounds);
    return timed;
}

void ReportInProcess(const TMedianReporter& reporter, const TDocuments& docs) {
    // File size is shown in KB; for example, 524288 bytes prints 512.
    const auto size = [](const QString& file) { return double(QFileInfo(file).size()) / 1024.0; };
    std::printf("\nIn process, %d rows (median of the repetitions):\n", docs.Table.RecordCount());
    std::printf("  save, trailer form     %10s  (%.0f KB)\n",
                FormatSeconds(reporter.MedianSeconds("SaveTrailer")).c_str(), size(docs.Trailer));
    std::printf("  save, plain XML form   %10s  (%.0f KB)\n",
                FormatSeconds(reporter.MedianSeconds("SavePlainXml")).c_str(), size(docs.Plain));
    std::printf("  load, trailer form     %10s\n", FormatSeconds(reporter.MedianSeconds("LoadTrailer")).c_str());
    std::printf("  load, plain XML form   %10s\n", FormatSeconds(reporter.MedianSeconds("LoadPlainXml")).c_str());
}

// Start costs are those of the same program on an empty script, so what is left grows with the document.
void ReportRatios(const TMedianReporter& reporter, const std::vector<TTimedCommand>& timed) {
    const double inProcess = reporter.MedianSeconds("LoadPlainXml");
    const double lint = timed[0].MedianSeconds(), lintStart = timed[1].MedianSeconds();
    const double loader = timed[2].MedianSeconds(), loaderStart = timed[4].MedianSeconds();
    // Subtracting the same program's empty-script time leaves the cost that grows with the
    // document. For example, lint 40 ms with 5 ms start gives netLint 35 ms, and a loader at 60 ms
    // with 20 ms start gives netLoader 40 ms.
    const double netLint = lint - lintStart, netLoader = loader - loaderStart;
    std::printf("\nxmllint: %s whole, %s of it starting, %s parsing\n", FormatSeconds(lint).c_str(),
                FormatSeconds(lintStart).c_str(), FormatSeconds(netLint).c_str());
    std::printf("Our plain XML load: %s in process; %s whole, %s of it starting, %s loading\n",
                FormatSeconds(inProcess).c_str(), FormatSeconds(loader).c_str(), FormatSeconds(loaderStart).c_str(),
                FormatSeconds(netLoader).c_str());
    std::printf("Ratio our plain XML load / xmllint's parse (target <= 2):\n");
    std::printf("  without start costs: in-process load / xmllint's parse      %6.3f  (fair)\n", inProcess / netLint);
    std::printf("  without start costs: both whole processes                   %6.3f  (fair)\n", netLoader / netLint);
    std::printf("  with xmllint's start cost: in-process load / xmllint whole  %6.3f\n", inProcess / lint);
    std::printf("  with both start costs: both whole processes                 %6.3f\n", loader / lint);
    // The larger of the two start-free ratios decides the target. Continuing the example, an
    // in-process load of 30 ms gives 0.857 and the processes give 1.143, so fair is 1.143 and the
    // target is met.
    const double fair = std::max(inProcess / netLint, netLoader / netLint);
    std::printf("  target, judged on the larger fair ratio %.3f: %s\n", fair, fair <= 2 ? "met" : "MISSED");
    std::printf("Peak memory (max RSS) of a process that only loads the document:\n");
    // These peaks come from the launcher's wait4 and are converted from KB to MB.
    std::printf("  plain XML form %.1f MB, trailer form %.1f MB, empty script %.1f MB; xmllint %.1f MB\n",
                double(timed[2].MaxRssKb) / 1024.0, double(timed[3].MaxRssKb) / 1024.0,
                double(timed[4].MaxRssKb) / 1024.0, double(timed[0].MaxRssKb) / 1024.0);
}

// Our own positional arguments come before Google Benchmark's options.
int PositionalArgument(int argc, char** argv, int index, int fallback) {
    // An argument is used only if present and not starting with '-'. So "5000
    // --benchmark_filter=Load" gives rows 5000 and falls back to 11 rounds. A non-numeric value
    // makes stoi throw, and main catches it.
    return index < argc && argv[index][0] != '-' ? std::stoi(argv[index]) : fallback;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const int rows = PositionalArgument(argc, argv, 1, 10000);
        const int rounds = PositionalArgument(argc, argv, 2, 11);
        // Benchmark flags are handled here, after the positional numbers have been read.
        benchmark::Initialize(&argc, argv);
        // docs lives in main's scope, so it outlives every registered lambda.
        const TDocuments docs(rows);
        RegisterInProcess(docs);
        TMedianReporter reporter;
        // Both in-process reports read medians from this run. If a filter skipped a benchmark they
        // need, MedianSeconds throws and main returns 1.
        benchmark::RunSpecifiedBenchmarks(&reporter);
        ReportInProcess(reporter, docs);
        std::printf("\nWhole processes, %d rounds after a warm-up:\n", rounds);
        // Whole-process timing comes after the in-process benchmarks, so the two never overlap.
        const std::vector<TTimedCommand> timed = TimeProcesses(docs, rounds);
        PrintTimings(timed);
        ReportRatios(reporter, timed);
        benchmark::Shutdown();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bw_bench_documents: %s\n", error.what());
        return 1;
    }
}
