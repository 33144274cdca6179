#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/statvfs.h>

namespace tv::test {

// A small tmpfs of a test's own, to be filled up or made read-only. Mounting needs the right to
// mount (CI and the developers' machines run as root); without it mounted() is false and the
// test skips itself.
class SmallFileSystem {
public:
    explicit SmallFileSystem(qint64 bytes = 1024 * 1024) : bytes_(bytes) {
        if (!dir_.isValid()) return;
        root_ = dir_.filePath(QStringLiteral("fs"));
        if (!QDir().mkpath(root_)) return;
        mounted_ = ::mount("tmpfs", path(), "tmpfs", 0, options().constData()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(path(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    QString root() const { return root_; }
    QString file(const QString& name) const { return root_ + QLatin1Char('/') + name; }

    // Fills the free space with a filler file until not one more byte fits.
    bool fillUp() const {
        QFile filler(file(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        for (qint64 block = 65536; block >= 1; block /= 2) {
            const QByteArray bytes(int(block), 'f');
            while (filler.write(bytes) == bytes.size()) {
            }
        }
        return freeBytes() == 0;
    }
    qint64 freeBytes() const {
        struct statvfs st {};
        return ::statvfs(path(), &st) == 0 ? qint64(st.f_bavail) * qint64(st.f_frsize) : -1;
    }
    bool remountReadOnly() const {
        return ::mount("tmpfs", path(), "tmpfs", MS_REMOUNT | MS_RDONLY, options().constData()) == 0;
    }
    bool remountWritable() const {
        return ::mount("tmpfs", path(), "tmpfs", MS_REMOUNT, options().constData()) == 0;
    }
    // The files in the root but the filler (so a temporary left behind shows).
    QStringList files() const {
        QStringList names = QDir(root_).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        names.removeAll(QStringLiteral(".filler"));
        return names;
    }

private:
    QByteArray options() const { return "size=" + QByteArray::number(bytes_); }
    const char* path() const {
        encoded_ = QFile::encodeName(root_);
        return encoded_.constData();
    }

    qint64 bytes_;
    QTemporaryDir dir_;
    QString root_;
    mutable QByteArray encoded_;
    bool mounted_ = false;
};

} // namespace tv::test
