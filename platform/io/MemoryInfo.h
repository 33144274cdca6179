#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace tv::io {

// Memory figures of the system, in bytes; 0 when they cannot be read.
struct MemoryInfo {
    // Resident set of this process (VmRSS of /proc/self/status).
    static std::uint64_t processWorkingSet();
    // Memory available to new work: the smaller of the machine's (MemAvailable of /proc/meminfo)
    // and what the process's control group still allows (its limit less its use).
    static std::uint64_t availableMemory();

    // The value of a "Name:   1234 kB" line of a /proc status text, in bytes; 0 when missing.
    static std::uint64_t kilobyteField(const QByteArray& text, const QByteArray& name);

    // What the control groups of the process (the text of /proc/self/cgroup) still allow under
    // the cgroup file system mounted at root: the smallest limit less use of the group and its
    // parents, for cgroup v2 (memory.max, memory.current) and v1 (the memory controller's
    // memory.limit_in_bytes, memory.usage_in_bytes). Inside a container the group's own path
    // is not under the mount; the mount's top is the group then. Nothing when no limit applies.
    static std::optional<std::uint64_t> controlGroupHeadroom(const QString& root, const QByteArray& procCgroup);
};

} // namespace tv::io
