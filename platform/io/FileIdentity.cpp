/*
 * Builds a file's identity from one stat call, which follows symbolic links, so a link reports the
 * file it leads to.
 */
#include "platform/io/FileIdentity.h"

#include <QFile>
#include <sys/stat.h>

namespace tv::io {

std::optional<FileIdentity> FileIdentity::of(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    auto ns = [](const timespec& t) { return (long long)t.tv_sec * 1'000'000'000LL + t.tv_nsec; };
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

} // namespace tv::io
