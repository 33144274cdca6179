#pragma once
// Cases measured in a fresh process: the bench program starts itself again with the case's name,
// the child runs only that case and reports its figures, so that memory one case leaves behind
// (the allocator's free lists, Qt's caches, OpenCV's pools) does not hide the next case's peak.
//
//   bench::ChildCase load("Load/png", [](bench::ChildReport& report, const std::string& arg) {
//       ... set up the program state (its memory counts as idle) ...
//       report.beginWork();   // idle resident memory noted, peak reset, clock started
//       ... the work ...
//       report.endWork();     // clock stopped, peak resident memory read
//       report.set("pictureBytes", bytes);
//   });
//   bench::ChildResult r = bench::runInChild("Load/png", "png");
//   if (!r.ok) state.SkipWithError(r.error.c_str());
//   state.SetIterationTime(r.seconds());  r.peakOverIdle() / bytes ...
//
// main() calls runChildCaseIfAsked first; the child writes "key value" lines to descriptor 3 so
// that nothing the libraries print on standard output or error can be mistaken for a figure.
#include "bench/Counters.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

inline constexpr int kChildReportFd = 3;
inline constexpr const char* kChildFlag = "--tiravox-child=";
inline constexpr const char* kChildArgFlag = "--tiravox-child-arg=";

// What the child reports: the time and memory of its work and any figures of its own.
class ChildReport {
public:
    void beginWork() {
        set("idleKb", double(statusKb("VmRSS")));
        resetPeakMemory();
        start_ = std::chrono::steady_clock::now();
    }
    void endWork() {
        const auto end = std::chrono::steady_clock::now();
        set("seconds", std::chrono::duration<double>(end - start_).count());
        set("peakKb", double(statusKb("VmHWM")));
    }
    void set(const std::string& key, double value) { values_[key] = value; }
    void fail(const std::string& message) { error_ = message; }

    const std::map<std::string, double>& values() const { return values_; }
    const std::string& error() const { return error_; }

private:
    std::map<std::string, double> values_;
    std::string error_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

using ChildCaseFn = std::function<void(ChildReport&, const std::string& arg)>;

inline std::map<std::string, ChildCaseFn>& childCases() {
    static std::map<std::string, ChildCaseFn> cases;
    return cases;
}

// Registers a case at static initialisation, as BENCHMARK does.
struct ChildCase {
    ChildCase(const std::string& name, ChildCaseFn fn) { childCases()[name] = std::move(fn); }
};

struct ChildResult {
    bool ok = false;
    std::string error;
    std::map<std::string, double> values;

    double value(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? 0.0 : it->second;
    }
    double seconds() const { return value("seconds"); }
    // The resident memory the work added at its peak to the child's idle memory, in bytes.
    double peakOverIdle() const {
        const double extra = value("peakKb") - value("idleKb");
        return extra > 0 ? extra * 1024.0 : 0.0;
    }
};

// In the child: runs the case named on the command line, writes its report and returns the exit
// code; -1 when this is not a child (main then runs the benchmarks).
inline int runChildCaseIfAsked(int argc, char** argv) {
    std::string name, arg;
    bool child = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a(argv[i]);
        if (a.rfind(kChildFlag, 0) == 0) {
            name = a.substr(std::strlen(kChildFlag));
            child = true;
        } else if (a.rfind(kChildArgFlag, 0) == 0) {
            arg = a.substr(std::strlen(kChildArgFlag));
        }
    }
    if (!child) return -1;
    ChildReport report;
    auto it = childCases().find(name);
    if (it == childCases().end())
        report.fail("no such child case: " + name);
    else
        it->second(report, arg);
    std::ostringstream out;
    out.precision(17);
    for (const auto& [key, value] : report.values())
        out << key << ' ' << value << '\n';
    if (!report.error().empty()) out << "error " << report.error() << '\n';
    out << "done\n";
    const std::string text = out.str();
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(kChildReportFd, text.data() + written, text.size() - written);
        if (n <= 0) return 3;
        written += std::size_t(n);
    }
    return report.error().empty() ? 0 : 2;
}

// In the parent: runs the case in a fresh process of this program and waits for its report, at
// most timeoutMs (the child is killed after that).
inline ChildResult runInChild(const std::string& name, const std::string& arg = {},
                              int timeoutMs = 300'000) {
    ChildResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        result.error = "no pipe";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kChildReportFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string self = "/proc/self/exe";
    std::string flag = kChildFlag + name;
    std::string argFlag = kChildArgFlag + arg;
    char* argv[] = {self.data(), flag.data(), argFlag.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        result.error = std::string("cannot start the child: ") + std::strerror(spawned);
        return result;
    }
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd p{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, int(left)) <= 0) {
            timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, std::size_t(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    std::istringstream in(text);
    std::string line;
    bool done = false;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (key == "done")
            done = true;
        else if (key == "error")
            result.error = rest;
        else if (!rest.empty())
            result.values[key] = std::strtod(rest.c_str(), nullptr);
    }
    if (timedOut)
        result.error = "the child case " + name + " did not finish in time";
    else if (!done && result.error.empty())
        result.error = "the child case " + name + " ended without a report" +
                       (WIFSIGNALED(status) ? std::string(" (signal ") + std::to_string(WTERMSIG(status)) + ")"
                                            : std::string());
    result.ok = result.error.empty() && done && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!result.ok && result.error.empty()) result.error = "the child case " + name + " failed";
    return result;
}

} // namespace bench
