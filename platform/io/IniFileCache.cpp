#include "platform/io/IniFileCache.h"

#include <algorithm>
#include <chrono>

namespace tv::io {

std::shared_ptr<const IniFile> IniFileCache::read(const QString& path) {
    const std::optional<FileIdentity> identity = FileIdentity::of(path);
    if (identity && ini_ && path_ == path && identity_ == *identity) return ini_;
    const long long startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
    auto ini = std::make_shared<const IniFile>(path);
    // Kept only when the file did not change while it was read, and was written clearly before.
    if (identity && ini->readOutcome() == ReadOutcome::Read && FileIdentity::of(path) == identity &&
        std::max(identity->modifiedNs, identity->changedNs) < startNs - kFileClockTickNs) {
        path_ = path;
        identity_ = *identity;
        ini_ = ini;
    } else {
        forget();
    }
    return ini;
}

} // namespace tv::io
