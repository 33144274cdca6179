#pragma once
#include <QByteArray>
#include <cstdint>

namespace tv::io {

// Memory figures of the system, in bytes; 0 when they cannot be read.
struct MemoryInfo {
    // Resident set of this process (VmRSS of /proc/self/status).
    static std::uint64_t processWorkingSet();
    // Memory available to new work (MemAvailable of /proc/meminfo).
    static std::uint64_t availableMemory();

    // The value of a "Name:   1234 kB" line of a /proc status text, in bytes; 0 when missing.
    static std::uint64_t kilobyteField(const QByteArray& text, const QByteArray& name);
};

} // namespace tv::io
