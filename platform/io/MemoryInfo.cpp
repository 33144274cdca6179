#include "platform/io/MemoryInfo.h"
#include "platform/io/PictureMemory.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>
#include <limits>

namespace tv::io {

namespace {

QByteArray readProcFile(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // /proc files have no size: read in steps rather than into a buffer of the largest text (the
    // status panel asks every second, and the heap keeps what it has grown to).
    return file.readAll();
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

namespace {

// A limit or use file's number; nothing for "max", for v1's "no limit" (a page-rounded
// 2^63 - 1) and for text that is not a number.
std::optional<std::uint64_t> limitValue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray text = file.read(64).trimmed();
    bool ok = false;
    const std::uint64_t value = text.toULongLong(&ok);
    if (!ok || value >= (std::uint64_t(1) << 62)) return std::nullopt;
    return value;
}

// The smallest headroom from folder up to top (both included), with the files' names.
std::optional<std::uint64_t> headroomUpwards(QString folder, const QString& top, const char* limitName,
                                             const char* usageName) {
    std::optional<std::uint64_t> best;
    for (;;) {
        const std::optional<std::uint64_t> limit = limitValue(folder + QLatin1Char('/') + QLatin1String(limitName));
        if (limit) {
            const std::uint64_t used = limitValue(folder + QLatin1Char('/') + QLatin1String(usageName)).value_or(0);
            const std::uint64_t left = *limit > used ? *limit - used : 0;
            best = best ? std::min(*best, left) : left;
        }
        if (folder.size() <= top.size()) break;
        folder = folder.left(folder.lastIndexOf(QLatin1Char('/')));
    }
    return best;
}

// The folder of the group under mount, or the mount itself when the path is not there.
QString groupFolder(const QString& mount, const QByteArray& path) {
    const QString folder = QDir::cleanPath(mount + QLatin1Char('/') + QString::fromUtf8(path));
    // A path from the file cannot leave the mount.
    if (!folder.startsWith(mount + QLatin1Char('/')) || !QDir(folder).exists()) return mount;
    return folder;
}

} // namespace

std::optional<std::uint64_t> MemoryInfo::controlGroupHeadroom(const QString& root, const QByteArray& procCgroup) {
    std::optional<std::uint64_t> best;
    const auto take = [&best](std::optional<std::uint64_t> v) {
        if (v) best = best ? std::min(*best, *v) : *v;
    };
    for (const QByteArray& line : procCgroup.split('\n')) {
        // hierarchy-id:controllers:path
        const qsizetype first = line.indexOf(':');
        const qsizetype second = first < 0 ? -1 : line.indexOf(':', first + 1);
        if (second < 0) continue;
        const QByteArray controllers = line.mid(first + 1, second - first - 1);
        const QByteArray path = line.mid(second + 1).trimmed();
        if (line.left(first) == "0" && controllers.isEmpty()) {
            const QString mount = QDir::cleanPath(root);
            take(headroomUpwards(groupFolder(mount, path), mount, "memory.max", "memory.current"));
            const QString unified = QDir::cleanPath(root + QStringLiteral("/unified"));
            if (QDir(unified).exists())
                take(headroomUpwards(groupFolder(unified, path), unified, "memory.max", "memory.current"));
        } else if (controllers.split(',').contains("memory")) {
            const QString mount = QDir::cleanPath(root + QStringLiteral("/memory"));
            take(headroomUpwards(groupFolder(mount, path), mount, "memory.limit_in_bytes", "memory.usage_in_bytes"));
        }
    }
    return best;
}

std::uint64_t MemoryInfo::availableMemory() {
    const std::uint64_t machine = kilobyteField(readProcFile("/proc/meminfo"), "MemAvailable");
    const std::optional<std::uint64_t> group =
        controlGroupHeadroom(QStringLiteral("/sys/fs/cgroup"), readProcFile("/proc/self/cgroup"));
    // The system counts the pictures this process dropped and keeps for reuse as used.
    const std::uint64_t kept = AllocatorFreeBytes();
    if (!group) return machine == 0 ? 0 : machine + kept;
    // A group with nothing left still reports 1 byte, since 0 means "unknown".
    const std::uint64_t left = std::max<std::uint64_t>(*group, 1) + kept;
    return machine == 0 ? left : std::min(machine + kept, left);
}

} // namespace tv::io
