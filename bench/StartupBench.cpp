// Start-up to the main window shown: the program against a reference that only shows an empty
// Qt main window. Each run is a fresh process with a fresh home folder on the offscreen platform;
// the time runs from the spawn to the program's "shown" line (the TIRAVOX_EXIT_WHEN_SHOWN hook),
// and the process then quits by itself. The peak resident memory it reports with that line is
// the memory of the program with its window up; Startup/Idle lets both programs run idle a while
// after that (TIRAVOX_IDLE_AFTER_MS) and compares their resident memory then.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTimeoutMs = 30'000;
// Long enough for what follows the first frame (the first activation, start-up's memory given
// back) to be over.
constexpr int kIdleAfterMs = 3'000;

// The environment of the bench with a fresh home, temp and runtime folder under root, the
// platform and the hook; the user's own XDG folders are left out so that nothing of
// theirs is read.
std::vector<std::string> childEnvironment(const fs::path& root, int idleAfterMs) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "HOME" || name == "TMPDIR" || name.rfind("XDG_", 0) == 0) continue;
        env.push_back(entry);
    }
    env.push_back("HOME=" + root.string());
    env.push_back("TMPDIR=" + (root / "tmp").string());
    env.push_back("XDG_RUNTIME_DIR=" + (root / "runtime").string());
    // The offscreen platform unless the bench was started with another (xcb under Xvfb).
    if (!std::getenv("QT_QPA_PLATFORM")) env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("TIRAVOX_EXIT_WHEN_SHOWN=1");
    if (idleAfterMs > 0) env.push_back("TIRAVOX_IDLE_AFTER_MS=" + std::to_string(idleAfterMs));
    return env;
}

struct Shown {
    double seconds = 0;
    double peakMB = 0;
    double idleMB = 0; // with idleAfterMs
};

double kbAfter(const std::string& text, const char* key) {
    const std::size_t at = text.find(key);
    return at == std::string::npos ? 0.0 : std::atof(text.c_str() + at + std::strlen(key)) / 1024.0;
}

// Seconds from the spawn of program to its "shown" line and the run's peak resident memory, and
// with idleAfterMs its resident memory after that long idle; nullopt with error set when it did
// not get there.
std::optional<Shown> timeToShown(const char* program, std::string& error, int idleAfterMs = 0) {
    std::string pattern = (fs::temp_directory_path() / "tiravox-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "no temp folder";
        return std::nullopt;
    }
    const fs::path root(pattern);
    fs::create_directories(root / "tmp");
    fs::create_directories(root / "runtime");
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const std::vector<std::string> env = childEnvironment(root, idleAfterMs);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = "no pipe";
        fs::remove_all(root);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::optional<Shown> shown;
    if (spawned != 0) {
        error = std::string("cannot start ") + program + ": " + std::strerror(spawned);
    } else {
        std::string seen;
        char buffer[256];
        for (;;) {
            pollfd p{out[0], POLLIN, 0};
            if (poll(&p, 1, kTimeoutMs) <= 0) {
                error = shown ? "no idle memory within the time limit" : "no window shown within the time limit";
                shown.reset();
                kill(pid, SIGKILL);
                break;
            }
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) {
                error = shown ? "the program ended before its idle memory was reported"
                              : "the program ended before its window was shown";
                shown.reset();
                break;
            }
            seen.append(buffer, std::size_t(n));
            if (!shown && seen.find("shown\n") != std::string::npos) {
                shown = Shown{std::chrono::duration<double>(Clock::now() - start).count()};
                shown->peakMB = kbAfter(seen, "peakKb ");
                if (idleAfterMs <= 0) break;
            }
            const std::size_t idle = seen.find("idleKb ");
            if (shown && idle != std::string::npos && seen.find('\n', idle) != std::string::npos) {
                shown->idleMB = kbAfter(seen, "idleKb ");
                break;
            }
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (shown && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            error = "the program did not end cleanly after its window was shown";
            shown.reset();
        }
    }
    close(out[0]);
    fs::remove_all(root);
    return shown;
}

// The program timed by Startup/Tiravox: this build's, or another build given by
// TIRAVOX_STARTUP_PROGRAM (to compare two builds in one run).
const char* programUnderTest() {
    const char* other = std::getenv("TIRAVOX_STARTUP_PROGRAM");
    return other && *other ? other : TIRAVOX_PROGRAM;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double median(const std::vector<Shown>& runs, double Shown::*field) {
    std::vector<double> values;
    for (const Shown& run : runs)
        values.push_back(run.*field);
    return median(std::move(values));
}

// Each iteration starts the program under test and the reference (its time is not the
// iteration's), so that both are measured under the same load; false, the state skipped with the
// error, when either did not get there. One untimed start of each comes first, so that both find
// their files in the page cache, and the order alternates, so that neither always starts right
// after the other has ended (its last writes, the memory it gave back).
bool alternate(benchmark::State& state, int idleAfterMs, std::vector<Shown>& program, std::vector<Shown>& reference) {
    std::string error;
    if (!timeToShown(programUnderTest(), error, idleAfterMs) || !timeToShown(TIRAVOX_EMPTY_WINDOW, error, idleAfterMs)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    bool programFirst = true;
    for (auto _ : state) {
        std::optional<Shown> t, r;
        if (programFirst) {
            t = timeToShown(programUnderTest(), error, idleAfterMs);
            if (t) r = timeToShown(TIRAVOX_EMPTY_WINDOW, error, idleAfterMs);
        } else {
            r = timeToShown(TIRAVOX_EMPTY_WINDOW, error, idleAfterMs);
            if (r) t = timeToShown(programUnderTest(), error, idleAfterMs);
        }
        programFirst = !programFirst;
        if (!t || !r) {
            state.SkipWithError(error.c_str());
            return false;
        }
        state.SetIterationTime(t->seconds);
        program.push_back(*t);
        reference.push_back(*r);
    }
    return !program.empty();
}

// The medians of both programs' start-up times and peaks, and their ratios.
void StartupTiravox(benchmark::State& state) {
    std::vector<Shown> program, reference;
    if (!alternate(state, 0, program, reference)) return;
    const double seconds = median(program, &Shown::seconds), emptySeconds = median(reference, &Shown::seconds);
    const double peak = median(program, &Shown::peakMB), emptyPeak = median(reference, &Shown::peakMB);
    state.counters["median_ms"] = seconds * 1000;
    state.counters["empty_median_ms"] = emptySeconds * 1000;
    state.counters["x_empty"] = seconds / emptySeconds;
    state.counters["peakMB"] = peak;
    state.counters["empty_peakMB"] = emptyPeak;
    state.counters["x_empty_memory"] = peak / emptyPeak;
}

// The resident memory of both programs idle with their windows up; the time is the program's
// spawn to its window shown.
void StartupIdle(benchmark::State& state) {
    std::vector<Shown> program, reference;
    if (!alternate(state, kIdleAfterMs, program, reference)) return;
    const double idle = median(program, &Shown::idleMB), emptyIdle = median(reference, &Shown::idleMB);
    state.counters["idleMB"] = idle;
    state.counters["empty_idleMB"] = emptyIdle;
    state.counters["x_empty_memory"] = idle / emptyIdle;
}

void StartupEmptyMainWindow(benchmark::State& state) {
    std::vector<double> times, peaks;
    std::string error;
    for (auto _ : state) {
        const std::optional<Shown> t = timeToShown(TIRAVOX_EMPTY_WINDOW, error);
        if (!t) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(t->seconds);
        times.push_back(t->seconds);
        peaks.push_back(t->peakMB);
    }
    if (times.empty()) return;
    state.counters["median_ms"] = median(times) * 1000;
    state.counters["peakMB"] = median(peaks);
}

} // namespace

BENCHMARK(StartupEmptyMainWindow)
    ->Name("Startup/EmptyMainWindow")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StartupTiravox)
    ->Name("Startup/Tiravox")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StartupIdle)->Name("Startup/Idle")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
