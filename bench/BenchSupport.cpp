/*
 * Shared helpers for the benchmark programs: filling a job table with output rows, building
 * document metadata, timing whole child processes, taking medians and collecting Google Benchmark
 * results. RunProcess creates one static TLauncher on its first call. That launcher spawns
 * BW_LAUNCHER with a pipe on each of its standard streams, and every Run writes one
 * length-prefixed request and then blocks on a fixed-size reply, so calls go through strictly one
 * after another. TimeInterleaved drives RunProcess to fill TTimedCommand vectors, which
 * PrintTimings and Median summarise. TMedianReporter gathers per-iteration times while
 * RunSpecifiedBenchmarks runs, and it can be queried only after that.
 */
#include "BenchSupport.h"

#include "actions/output/OutputMessage.h"
#include "engine/JobTable.h"

#include <QDateTime>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so the launcher inherits this process's environment.
extern char** environ;

// Each row goes in at RecordCount() + 1, after the current last row. One TOutputMessage is reused
// and its OutString is reset on every pass. When rows <= 0, nothing is appended.
void AppendOutputRows(TJobTable& table, int rows) {
    TOutputMessage action;
    for (int i = 1; i <= rows; ++i) {
        action.OutString = QStringLiteral("line %1").arg(i);
        table.InsertActionRow(QStringLiteral("OutputMessage"), action.OutString + u' ', &action,
                              table.RecordCount() + 1);
    }
}

QString ScriptMetadata(const QString& title) {
    // This is local time at the moment of the call, so two documents saved from the same table can
    // differ in their trailers.
    const QString savedOn = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QStringLiteral(R"({"Title":"%1","Description":"","SavedOn":"%2"})").arg(title, savedOn);
}

namespace {

// The small process that starts the timed ones (see Launcher.cpp), started on first use.
class TLauncher {
public:
    TLauncher();
    ~TLauncher();
    // Copying is deleted because the object owns two descriptors and a child pid, which the
    // destructor closes and reaps; a copy would do both twice.
    TLauncher(const TLauncher&) = delete;
    TLauncher& operator=(const TLauncher&) = delete;

    TProcessResult Run(const std::vector<std::string>& argv, const std::string& stdoutPath);

private:
    void WriteString(const std::string& text);
    void Write(const void* data, size_t size);
    void Read(void* data, size_t size);

    pid_t m_pid = -1;
    // m_requests is the write end feeding the launcher's stdin, and m_replies is the read end of
    // its stdout; both stay -1 until the constructor succeeds.
    int m_requests = -1;
    int m_replies = -1;
};

TLauncher::TLauncher() {
    int toChild[2], fromChild[2];
    // Both pipes are close-on-exec so the launcher inherits none of the original ends. The dup2
    // onto 0 and 1 produces descriptors without that flag, so only those two survive the exec.
    if (pipe2(toChild, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot create a pipe");
    // If the second pipe fails, the first pair is closed before throwing, so nothing leaks.
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        throw std::runtime_error("cannot create a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    char* argv[] = {const_cast<char*>(BW_LAUNCHER), nullptr};
    const int failed = posix_spawn(&m_pid, BW_LAUNCHER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends at once. This lets the launcher see EOF when m_requests
    // closes, and lets Read see EOF if the launcher exits.
    close(toChild[0]);
    close(fromChild[1]);
    m_requests = toChild[1];
    m_replies = fromChild[0];
    // When the constructor throws, the destructor never runs, so both parent ends are closed here.
    if (failed != 0) {
        close(m_requests);
        close(m_replies);
        throw std::runtime_error("cannot start " BW_LAUNCHER);
    }
}

TLauncher::~TLauncher() {
    // Closing the request pipe first makes the launcher's next read hit EOF so it exits. Only then
    // can waitpid return; calling it earlier would block forever.
    close(m_requests);
    close(m_replies);
    waitpid(m_pid, nullptr, 0);
}

TProcessResult TLauncher::Run(const std::vector<std::string>& argv, const std::string& stdoutPath) {
    // The stdout path travels as the first string, so the count is one more than argv. For
    // example, a 5-element argv sends count 6.
    const auto count = uint32_t(argv.size() + 1);
    Write(&count, sizeof count);
    WriteString(stdoutPath);
    for (const std::string& arg : argv)
        WriteString(arg);
    TProcessResult result;
    int64_t maxRssKb = 0;
    int32_t status = -1;
    // The fields are read in exactly the order and sizes the launcher writes them: two doubles, an
    // int64 and an int32.
    Read(&result.Seconds, sizeof result.Seconds);
    Read(&result.CpuSeconds, sizeof result.CpuSeconds);
    Read(&maxRssKb, sizeof maxRssKb);
    Read(&status, sizeof status);
    result.MaxRssKb = long(maxRssKb);
    // A status of -1 means the launcher could not start the program, and a signal death fails
    // WIFEXITED. Both become -1, while exit(3) gives 3.
    result.ExitStatus = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

void TLauncher::WriteString(const std::string& text) {
    const auto length = uint32_t(text.size());
    Write(&length, sizeof length);
    Write(text.data(), text.size());
}

// Pipe writes can be partial, so the loop resends the remainder until done.
void TLauncher::Write(const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t done = write(m_requests, bytes, size);
        if (done <= 0)
            throw std::runtime_error("the launcher went away");
        bytes += done;
        size -= size_t(done);
    }
}

void TLauncher::Read(void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        // A return of 0 means the launcher closed its stdout, and that is treated like an error.
        const ssize_t done = read(m_replies, bytes, size);
        if (done <= 0)
            throw std::runtime_error("the launcher went away");
        bytes += done;
        size -= size_t(done);
    }
}

// Arguments are joined with single spaces and no quoting. The result is used only in RunProcess's
// error message.
std::string CommandText(const std::vector<std::string>& argv) {
    std::string text;
    for (const std::string& arg : argv)
        text += (text.empty() ? "" : " ") + arg;
    return text;
}

// The benchmark's name and arguments, without the repetition and timing suffixes.
std::string Key(const benchmark::BenchmarkName& name) {
    // For example, "BM_Substitute" with args "100000" becomes "BM_Substitute/100000". Every
    // repetition maps to the same key, so all of them share one vector.
    return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

} // namespace

TProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& stdoutPath) {
    static TLauncher launcher;
    const TProcessResult result = launcher.Run(argv, stdoutPath);
    // Any nonzero status throws, including -1 for a process that did not start or died from a
    // signal.
    if (result.ExitStatus != 0)
        throw std::runtime_error("\"" + CommandText(argv) + "\" failed (exit status " +
                                 std::to_string(result.ExitStatus) + ")");
    return result;
}

void TimeInterleaved(std::vector<TTimedCommand>& commands, int rounds) {
    // The warm-up runs are discarded. Each later round runs every command once in list order, so
    // drift in machine state spreads over all commands evenly. With rounds 0 the vectors stay
    // empty, and later medians throw.
    for (TTimedCommand& command : commands)
        RunProcess(command.Argv);
    for (int round = 0; round < rounds; ++round) {
        for (TTimedCommand& command : commands) {
            const TProcessResult result = RunProcess(command.Argv);
            command.Seconds.push_back(result.Seconds);
            command.CpuSeconds.push_back(result.CpuSeconds);
            command.MaxRssKb = std::max(command.MaxRssKb, result.MaxRssKb);
        }
    }
}

void PrintTimings(const std::vector<TTimedCommand>& commands) {
    std::printf("%-44s %11s %11s %11s %11s %11s\n", "process", "wall median", "wall min", "wall max", "CPU median",
                "peak RSS");
    for (const TTimedCommand& command : commands) {
        const auto [low, high] = std::minmax_element(command.Seconds.begin(), command.Seconds.end());
        // Peak RSS is converted from KB to MB; for example, 51200 KB prints 50.0 MB.
        std::printf("%-44s %11s %11s %11s %11s %8.1f MB\n", command.Label.c_str(),
                    FormatSeconds(command.MedianSeconds()).c_str(), FormatSeconds(*low).c_str(),
                    FormatSeconds(*high).c_str(), FormatSeconds(command.MedianCpuSeconds()).c_str(),
                    double(command.MaxRssKb) / 1024.0);
    }
}

// The vector is taken by value so sorting leaves the caller's copy untouched. For example, {3,1,2}
// gives 2, and {4,1,3,2} gives (2+3)/2 = 2.5.
double Median(std::vector<double> values) {
    if (values.empty())
        throw std::runtime_error("no measurements");
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::string FormatSeconds(double seconds) {
    char text[32];
    // The unit follows the magnitude: 1.5 prints "1.500 s", 0.0042 prints "4.20 ms" and 0.00003
    // prints "30.00 us".
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    return text;
}

// Colour is used only when stdout is a terminal, so redirected output has no escape codes.
TMedianReporter::TMedianReporter() : ConsoleReporter(isatty(1) ? OO_ColorTabular : OO_Tabular) {}

void TMedianReporter::ReportRuns(const std::vector<Run>& reports) {
    for (const Run& run : reports) {
        // Only plain iteration runs are kept, which skips the aggregate rows that repetitions add.
        // Errored runs and runs with zero iterations are also skipped, which avoids dividing by
        // zero. For example, 0.5 s over 100 iterations stores 5 ms.
        if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
            m_seconds[Key(run.run_name)].push_back(run.real_accumulated_time / double(run.iterations));
    }
    // The base class still prints the usual table.
    ConsoleReporter::ReportRuns(reports);
}

double TMedianReporter::MedianSeconds(const std::string& name) const {
    // The name must match Key's format, such as "SaveTrailer" or "BM_Substitute/100000".
    const auto it = m_seconds.find(name);
    if (it == m_seconds.end())
        throw std::runtime_error("benchmark " + name + " did not run");
    return Median(it->second);
}
