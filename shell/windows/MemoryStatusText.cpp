/*
 * Formats the process's and the system's memory figures as one short line, read from a replaceable
 * source.
 */
#include "shell/windows/MemoryStatusText.h"

#include "platform/io/MemoryInfo.h"

namespace tv {

MemorySource MemorySource::system() {
    return MemorySource{&io::MemoryInfo::processWorkingSet, &io::MemoryInfo::availableMemory};
}

QString MemoryStatusText(std::uint64_t workingSet, std::uint64_t available) {
    // Integer division drops the remainder: 1572864 bytes show as 1 Mb.
    constexpr std::uint64_t mb = 1048576;
    return QString::number(workingSet / mb) + QStringLiteral(" Mb / ") + QString::number(available / mb) +
           QStringLiteral(" Mb");
}

QString MemoryStatusText(const MemorySource& source) {
    // A reader that is not set counts as 0.
    return MemoryStatusText(source.workingSet ? source.workingSet() : 0,
                            source.available ? source.available() : 0);
}

} // namespace tv
