#include "platform/io/MemoryInfo.h"

#include <QFile>
#include <QList>
#include <limits>

namespace tv::io {

namespace {

QByteArray readProcFile(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(1 << 20); // /proc sizes read as 0; these texts are a few kilobytes
}

} // namespace

std::uint64_t MemoryInfo::kilobyteField(const QByteArray& text, const QByteArray& name) {
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray& line : lines) {
        qsizetype colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed() != name) continue;
        QByteArray rest = line.mid(colon + 1).trimmed();
        qsizetype space = rest.indexOf(' ');
        QByteArray number = space < 0 ? rest : rest.left(space);
        QByteArray unit = space < 0 ? QByteArray() : rest.mid(space + 1).trimmed().toLower();
        bool ok = false;
        std::uint64_t value = number.toULongLong(&ok);
        if (!ok) return 0;
        if (unit.isEmpty()) return value;
        if (unit != "kb") return 0;
        if (value > std::numeric_limits<std::uint64_t>::max() / 1024) return 0;
        return value * 1024;
    }
    return 0;
}

std::uint64_t MemoryInfo::processWorkingSet() {
    return kilobyteField(readProcFile("/proc/self/status"), "VmRSS");
}

std::uint64_t MemoryInfo::availableMemory() {
    return kilobyteField(readProcFile("/proc/meminfo"), "MemAvailable");
}

} // namespace tv::io
