#include "platform/io/SafeFiles.h"

#include "platform/io/RunIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tv::io {

namespace {

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

QString FileWriteError(const QFileDevice& file) {
    struct statvfs st {};
    if (file.handle() >= 0 && ::fstatvfs(file.handle(), &st) == 0) {
        if (st.f_flag & ST_RDONLY) return systemError(EROFS);
        if (st.f_bavail == 0) return systemError(ENOSPC);
    }
    return file.errorString();
}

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

namespace {

// The temporary of a target: ".<name>.<run>.<random>.part" beside it, <run> saying which run
// writes it (RunIdentity), so that a later save can tell one a killed run left from one being
// written.
QByteArray temporaryStem(const QString& target) {
    return "." + QFile::encodeName(QFileInfo(target).fileName()).left(200) + '.'; // room within NAME_MAX
}

// A 32-bit random number in base 36, as the temporaries' names end.
bool randomPart(const QByteArray& text) {
    if (text.isEmpty() || text.size() > 7) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// True for the middle of a temporary's name ("<run>.<random>", or "<random>" as older versions
// named them) whose run has ended.
bool leftByAnEndedRun(const QByteArray& middle) {
    const qsizetype dot = middle.indexOf('.');
    if (dot < 0) // no run named: from a version that did not name it, so not of a run now writing
        return randomPart(middle);
    if (!randomPart(middle.mid(dot + 1))) return false;
    const auto run = RunIdentity::fromTag(QString::fromLatin1(middle.left(dot)));
    return run && !RunMayBeAlive(*run);
}

// Removes the temporaries of this target that an ended run left behind (a save killed half-way).
void removeStaleTemporaries(const QString& target) {
    const QByteArray folder = QFile::encodeName(QFileInfo(target).path());
    const QByteArray stem = temporaryStem(target);
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(stem) || !name.endsWith(".part")) continue;
        const QByteArray middle = name.mid(stem.size(), name.size() - stem.size() - 5);
        if (!leftByAnEndedRun(middle)) continue;
        const QByteArray path = folder + '/' + name;
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(path.constData());
    }
    ::closedir(dir);
}

// A temporary file beside the target, opened exclusively, so that the rename that replaces the
// old file stays on one file system and no other file is touched.
int createTemporaryBeside(const QString& target, QByteArray* tempName) {
    removeStaleTemporaries(target);
    const QByteArray start = QFile::encodeName(QFileInfo(target).path()) + '/' + temporaryStem(target) +
                             CurrentRun().tag().toLatin1() + '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name =
            start + QByteArray::number(QRandomGenerator::system()->generate(), 36) + ".part";
        // 0666 less the umask, as a new file gets; the old file's mode is copied over it below.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            *tempName = name;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// The new name is durable once the folder is synced; a folder that cannot be synced still holds
// the whole new file.
void syncFolderOf(const QString& file) {
    const int folder =
        ::open(QFile::encodeName(QFileInfo(file).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
}

} // namespace

QString CreateTemporaryBeside(const QString& target, QString* error) {
    QByteArray name;
    const int fd = target.isEmpty() ? (errno = ENOENT, -1) : createTemporaryBeside(target, &name);
    if (fd < 0) {
        if (error) *error = systemError(errno);
        return {};
    }
    ::close(fd);
    return QFile::decodeName(name);
}

bool SyncAndRename(const QString& temporary, const QString& target, QString* error) {
    auto fail = [&](int code) {
        if (error) *error = systemError(code);
        return false;
    };
    const int fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    if (::close(fd) != 0) return fail(errno);
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(errno);
    syncFolderOf(target);
    return true;
}

bool SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error,
                        LinkRule links) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (path.isEmpty()) return fail(QStringLiteral("no file name"));
    // A symbolic link keeps pointing where it did: the file it names is replaced.
    QString target = path;
    const QFileInfo given(path);
    if (given.isSymLink() && links == LinkRule::WriteThrough) {
        const QString resolved = given.canonicalFilePath();
        if (!resolved.isEmpty()) target = resolved;
    }
    struct stat old {};
    const QByteArray targetName = QFile::encodeName(target);
    const bool replacing = (links == LinkRule::WriteThrough ? ::stat(targetName.constData(), &old)
                                                           : ::lstat(targetName.constData(), &old)) == 0;
    const bool link = replacing && S_ISLNK(old.st_mode); // only under LinkRule::Replace
    if (replacing && !link && !S_ISREG(old.st_mode)) return fail(QStringLiteral("not a regular file"));
    if (replacing && !link && ::access(targetName.constData(), W_OK) != 0)
        return fail(systemError(errno));

    QByteArray tempName;
    const int fd = createTemporaryBeside(target, &tempName);
    if (fd < 0) return fail(systemError(errno));
    auto discard = [&](const QString& why) {
        ::unlink(tempName.constData());
        return fail(why);
    };
    if (replacing && !link) (void)::fchmod(fd, old.st_mode & 07777);

    qint64 written = 0;
    QString why;
    {
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            why = file.errorString();
        } else {
            const bool ok = write(file);
            // Buffered bytes reach the file only here; a full disk shows on the flush.
            const bool flushed = file.flush();
            if (file.error() != QFileDevice::NoError)
                why = FileWriteError(file);
            else if (!ok || !flushed)
                why = QStringLiteral("write failed");
            written = file.pos();
            file.close();
        }
    }
    if (why.isEmpty()) {
        // Some file systems report a lack of space only when the data is synced.
        struct stat st {};
        if (::fsync(fd) != 0)
            why = systemError(errno);
        else if (::fstat(fd, &st) != 0)
            why = systemError(errno);
        else if (st.st_size < written) // shorter than the writer's last position
            why = QStringLiteral("only %1 of %2 bytes were written").arg(qint64(st.st_size)).arg(written);
    }
    if (::close(fd) != 0 && why.isEmpty()) why = systemError(errno);
    if (!why.isEmpty()) return discard(why);
    if (::rename(tempName.constData(), targetName.constData()) != 0)
        return discard(systemError(errno));
    syncFolderOf(target);
    return true;
}

bool SaveBytesAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    return SaveFileAtomically(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

} // namespace tv::io
