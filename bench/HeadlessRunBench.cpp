// Whole-process time of `brindlework run` on a script of OutputMessage rows, against /bin/sh printing the
// same lines in a loop. Both write to /dev/null; the median of interleaved rounds is compared.
//   bw_bench_headless [ROWS [ROUNDS [DIR]]]   with DIR, the scripts are written there and kept
#include "BenchSupport.h"

#include "engine/JobTable.h"
#include "engine/ScriptDocument.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr char kShellLoop[] = R"(i=1
while [ "$i" -le "$1" ]; do
    echo "OutputMessage: line $i"
    i=$((i + 1))
done)";

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Our output is the shell's between the run's "Started:" and "Completed:" lines.
void CheckSameOutput(const std::string& ours, const std::string& shell) {
    const std::vector<std::string> a = ReadLines(ours), b = ReadLines(shell);
    const bool framed =
        a.size() == b.size() + 2 && a.front().starts_with("Started: ") && a.back().starts_with("Completed: ");
    if (!framed || !std::equal(b.begin(), b.end(), a.begin() + 1))
        throw std::runtime_error("brindlework and the shell loop wrote different lines");
}

struct TDocuments {
    std::string Trailer, Plain, Empty;
};

TDocuments WriteDocuments(const QDir& dir, int rows) {
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error("cannot create " + dir.path().toStdString());
    TJobTable table;
    const TDocuments paths{dir.filePath(QStringLiteral("run.bwk")).toStdString(),
                           dir.filePath(QStringLiteral("run-plain.bwk")).toStdString(),
                           dir.filePath(QStringLiteral("empty.bwk")).toStdString()};
    WriteScriptDocument(table, QString::fromStdString(paths.Empty), ScriptMetadata(QStringLiteral("Empty")));
    AppendOutputRows(table, rows);
    WriteScriptDocument(table, QString::fromStdString(paths.Trailer), ScriptMetadata(QStringLiteral("Headless run")));
    WritePlainScriptDocument(table, QString::fromStdString(paths.Plain));
    return paths;
}

// timed: our two forms, our empty script, the shell loop. The target is on wall time; CPU time is shown as
// well because it moves less when the machine is busy.
void Report(const std::vector<TTimedCommand>& timed, int rows) {
    PrintTimings(timed);
    const double start = timed[2].MedianSeconds(), shell = timed[3].MedianSeconds();
    const double shellCpu = timed[3].MedianCpuSeconds();
    std::printf("\n%d rows; ratio ours / sh, wall time (target < 1) and CPU time:\n", rows);
    for (size_t i = 0; i < 2; ++i) {
        const double ours = timed[i].MedianSeconds();
        std::printf("  %-34s wall %6.3f %-6s  CPU %6.3f  (%s per row after start-up, peak RSS %.1f MB)\n",
                    timed[i].Label.c_str(), ours / shell, ours < shell ? "met" : "MISSED",
                    timed[i].MedianCpuSeconds() / shellCpu, FormatSeconds((ours - start) / rows).c_str(),
                    double(timed[i].MaxRssKb) / 1024.0);
    }
}

int Run(int rows, int rounds, const QString& keepDir) {
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    const TDocuments docs = WriteDocuments(QDir(keepDir.isEmpty() ? dir.path() : keepDir), rows);
    const std::vector<std::string> shell = {"/bin/sh", "-c", kShellLoop, "sh", std::to_string(rows)};
    const std::string oursOut = dir.filePath(QStringLiteral("ours.txt")).toStdString();
    const std::string shellOut = dir.filePath(QStringLiteral("shell.txt")).toStdString();
    RunProcess(shell, shellOut);
    for (const std::string& doc : {docs.Trailer, docs.Plain}) {
        RunProcess({BW_EXECUTABLE, "run", doc}, oursOut);
        CheckSameOutput(oursOut, shellOut);
    }

    std::vector<TTimedCommand> timed = {
        {"brindlework run (trailer form)", {BW_EXECUTABLE, "run", docs.Trailer}},
        {"brindlework run (plain XML form)", {BW_EXECUTABLE, "run", docs.Plain}},
        {"brindlework run (empty script)", {BW_EXECUTABLE, "run", docs.Empty}},
        {"sh loop", shell},
    };
    TimeInterleaved(timed, rounds);
    Report(timed, rows);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const int rows = argc > 1 ? std::stoi(argv[1]) : 100000;
        const int rounds = argc > 2 ? std::stoi(argv[2]) : 7;
        std::printf("Headless run: %d OutputMessage rows, %d rounds after a warm-up, stdout to /dev/null\n\n", rows,
                    rounds);
        return Run(rows, rounds, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bw_bench_headless: %s\n", error.what());
        return 1;
    }
}
