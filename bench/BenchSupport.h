#pragma once

#include <benchmark/benchmark.h>

#include <QString>

#include <map>
#include <string>
#include <utility>
#include <vector>

class TJobTable;

// Appends OutputMessage rows as the editor inserts them; row N writes "OutputMessage: line N".
void AppendOutputRows(TJobTable& table, int rows);
// The one-line metadata text that Save puts in a document's trailer.
QString ScriptMetadata(const QString& title);

double Median(std::vector<double> values);
std::string FormatSeconds(double seconds);

struct TProcessResult {
    double Seconds = 0;    // from the start to the child being reaped
    double CpuSeconds = 0; // user + system
    long MaxRssKb = 0;     // the child's peak resident set
    int ExitStatus = -1;
};

// Starts argv[0] (a path, no search) with standard output to stdoutPath and standard input and error on
// /dev/null, and waits for it. Throws std::runtime_error when it cannot start or does not exit with 0.
TProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& stdoutPath = "/dev/null");

// A whole-process measurement: commands timed in interleaved rounds, so that all of them see the same
// machine state, after one warm-up run each.
struct TTimedCommand {
    TTimedCommand(std::string label, std::vector<std::string> argv) : Label(std::move(label)), Argv(std::move(argv)) {}

    std::string Label;
    std::vector<std::string> Argv;
    std::vector<double> Seconds, CpuSeconds;
    long MaxRssKb = 0; // the highest peak over all runs

    double MedianSeconds() const { return Median(Seconds); }
    double MedianCpuSeconds() const { return Median(CpuSeconds); }
};
void TimeInterleaved(std::vector<TTimedCommand>& commands, int rounds);
void PrintTimings(const std::vector<TTimedCommand>& commands);

// Shows the usual console table and keeps the median real time per iteration of each benchmark.
class TMedianReporter : public benchmark::ConsoleReporter {
public:
    TMedianReporter(); // colours only on a terminal
    void ReportRuns(const std::vector<Run>& reports) override;
    double MedianSeconds(const std::string& name) const; // throws when the benchmark did not run

private:
    std::map<std::string, std::vector<double>> m_seconds;
};
