// Starts the processes the benchmarks time and reports each one's wall time and peak memory.
// A child's peak resident set counts the memory of whoever started it up to its exec, so the benchmarks,
// which hold large tables, let this small process do the starting.
// Requests on stdin, replies on stdout, all native-endian binary:
//   request: u32 count, then count strings (u32 length + bytes): the stdout path, then argv
//   reply:   f64 wall seconds, f64 CPU seconds (user + system), i64 peak RSS in KB, i32 wait status
//            (-1: could not start)
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

bool ReadExactly(void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(0, bytes, size);
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

bool ReadRequest(std::vector<std::string>& strings) {
    uint32_t count = 0;
    if (!ReadExactly(&count, sizeof count) || count < 2)
        return false;
    strings.assign(count, {});
    for (std::string& text : strings) {
        uint32_t length = 0;
        if (!ReadExactly(&length, sizeof length))
            return false;
        text.resize(length);
        if (!ReadExactly(text.data(), length))
            return false;
    }
    return true;
}

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double Seconds(const timeval& tv) {
    return double(tv.tv_sec) + double(tv.tv_usec) * 1e-6;
}

struct TReply {
    double Seconds = 0;
    double CpuSeconds = 0;
    int64_t MaxRssKb = 0;
    int32_t Status = -1;
};

TReply Run(std::vector<std::string>& strings) {
    std::vector<char*> argv;
    for (size_t i = 1; i < strings.size(); ++i)
        argv.push_back(strings[i].data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, strings[0].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    TReply reply;
    const double start = Now();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (started && wait4(pid, &status, 0, &usage) == pid) {
        reply.Seconds = Now() - start;
        reply.CpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        reply.MaxRssKb = usage.ru_maxrss;
        reply.Status = status;
    }
    return reply;
}

} // namespace

int main() {
    std::vector<std::string> strings;
    while (ReadRequest(strings)) {
        const TReply reply = Run(strings);
        if (write(1, &reply.Seconds, sizeof reply.Seconds) != sizeof reply.Seconds ||
            write(1, &reply.CpuSeconds, sizeof reply.CpuSeconds) != sizeof reply.CpuSeconds ||
            write(1, &reply.MaxRssKb, sizeof reply.MaxRssKb) != sizeof reply.MaxRssKb ||
            write(1, &reply.Status, sizeof reply.Status) != sizeof reply.Status)
            return 1;
    }
    return 0;
}
