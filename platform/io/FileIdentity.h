#pragma once
#include <QString>
#include <optional>
#include <sys/types.h>

namespace tv::io {

// What tells one version of a file from another without reading it: the device and inode (an
// atomic save replaces both the inode and the times), the size, and the modification and
// status-change times to the nanosecond.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    long long changedNs = 0;

    // Nothing when the path cannot be examined.
    static std::optional<FileIdentity> of(const QString& path);
    bool operator==(const FileIdentity&) const = default;
};

} // namespace tv::io
