#pragma once
// Process counters for the benchmarks: minor page faults (each a freshly touched page) and the
// peak resident memory.
#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace bench {

inline std::int64_t minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return std::int64_t(u.ru_minflt);
}

// A value in kB of /proc/self/status ("VmHWM", "VmRSS"); 0 when unknown.
inline std::int64_t statusKb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stoll(line.substr(key.size() + 1));
    return 0;
}

// Starts a new peak: the kernel sets the peak resident size back to the current one.
inline void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace bench
