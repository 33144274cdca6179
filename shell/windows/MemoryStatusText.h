#pragma once
#include <QString>
#include <cstdint>
#include <functional>

namespace tv {

// Where the memory figures come from (bytes); tests give their own.
struct MemorySource {
    std::function<std::uint64_t()> workingSet;
    std::function<std::uint64_t()> available;
    // The process's resident set and the system's available memory.
    static MemorySource system();
};

// "W Mb / A Mb": the working set and the available memory in whole mebibytes (truncated).
QString MemoryStatusText(std::uint64_t workingSet, std::uint64_t available);
QString MemoryStatusText(const MemorySource& source = MemorySource::system());

} // namespace tv
