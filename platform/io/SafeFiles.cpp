#include "platform/io/SafeFiles.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::io {

namespace {

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

bool IsRegularFile(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

FileRead ReadRegularFile(const QString& path, qint64 maxBytes) {
    FileRead r;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0) {
        const int code = errno;
        r.outcome = (path.isEmpty() || code == ENOENT || code == ENOTDIR) ? ReadOutcome::Missing
                                                                          : ReadOutcome::Failed;
        r.error = path.isEmpty() ? QStringLiteral("no file name") : systemError(code);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.outcome = ReadOutcome::NotRegular;
        r.error = QStringLiteral("not a regular file");
        return r;
    }
    if (st.st_size > maxBytes) {
        r.outcome = ReadOutcome::TooLarge;
        r.error = QStringLiteral("larger than %1 bytes").arg(maxBytes);
        return r;
    }
    // Non-blocking, so that a file swapped for a pipe after the check cannot block the open.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.outcome = ReadOutcome::Failed;
        r.error = systemError(errno);
        return r;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        r.outcome = ReadOutcome::NotRegular;
        r.error = QStringLiteral("not a regular file");
        return r;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.outcome = ReadOutcome::Failed;
            r.error = systemError(errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        if (bytes.size() + n > maxBytes) { // grew while being read
            ::close(fd);
            r.outcome = ReadOutcome::TooLarge;
            r.error = QStringLiteral("larger than %1 bytes").arg(maxBytes);
            return r;
        }
        bytes.append(buffer, qsizetype(n));
    }
    ::close(fd);
    r.outcome = ReadOutcome::Read;
    r.bytes = std::move(bytes);
    return r;
}

bool SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (path.isEmpty()) return fail(QStringLiteral("no file name"));
    QSaveFile file(path);
    // Never write through a temporary file in another folder: the rename must stay on one file
    // system, or the old file could be lost.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    if (!write(file) || file.error() != QFileDevice::NoError) {
        const QString why =
            file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("write failed");
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit()) return fail(file.errorString());
    return true;
}

bool SaveBytesAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    return SaveFileAtomically(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

} // namespace tv::io
