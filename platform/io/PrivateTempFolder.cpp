#include "platform/io/PrivateTempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tv::io {

QString PrivateTempFolder::defaultBase() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        QFileInfo info(runtime);
        if (info.isAbsolute() && info.isDir() && info.isWritable()) return QDir::cleanPath(runtime);
    }
    return QDir::cleanPath(QDir::tempPath());
}

PrivateTempFolder::PrivateTempFolder(const QString& prefix, const QString& base) {
    const QString parent = base.isEmpty() ? defaultBase() : QDir::cleanPath(base);
    // The prefix is a program constant; keep it a single name all the same.
    QString name = prefix;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QByteArray templ = QFile::encodeName(parent + QLatin1Char('/') + name + QStringLiteral("-XXXXXX"));
    if (char* made = ::mkdtemp(templ.data())) {
        path_ = QFile::decodeName(made);
    } else {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
    }
}

PrivateTempFolder::~PrivateTempFolder() {
    remove();
}

bool PrivateTempFolder::remove() {
    if (path_.isEmpty()) return false;
    // removeRecursively deletes symbolic links themselves and does not descend into them.
    bool ok = QDir(path_).removeRecursively();
    if (ok) path_.clear();
    return ok;
}

} // namespace tv::io
