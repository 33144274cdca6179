#include "platform/io/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tv::io {

namespace {

qsizetype lastSeparator(const QString& name) {
    return std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
}

qsizetype extensionStart(const QString& name) {
    qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > lastSeparator(name) ? dot : -1;
}

} // namespace

bool FileHelpers::copyFile(const QString& source, const QString& target, bool overwrite) {
    QFileInfo from(source);
    if (!from.isFile()) return false;
    if (QFileInfo(target).absoluteFilePath() == from.absoluteFilePath()) return false;
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        if (!overwrite || !QFile::remove(target)) return false;
    }
    return QFile::copy(source, target);
}

bool FileHelpers::deleteFile(const QString& path) {
    QFileInfo info(path);
    if (info.isDir() && !info.isSymLink()) return false;
    return QFile::remove(path);
}

QString FileHelpers::changeFileExt(const QString& name, const QString& ext) {
    qsizetype dot = extensionStart(name);
    return (dot < 0 ? name : name.left(dot)) + ext;
}

bool FileHelpers::deleteFolderFiles(const QString& folder) {
    if (folder.isEmpty()) return false;
    QDir dir(folder);
    if (!dir.exists()) return false;
    bool ok = true;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : files) {
        if (info.isSymLink() || !info.isFile() || info.isHidden()) continue;
        ok = QFile::remove(info.filePath()) && ok;
    }
    return ok;
}

QString FileHelpers::baseNameOnly(const QString& name) {
    QString base = name.mid(lastSeparator(name) + 1);
    QString clean;
    clean.reserve(base.size());
    for (QChar c : base)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F) clean += c;
    clean = clean.trimmed();
    if (clean == QLatin1String(".") || clean == QLatin1String("..")) return {};
    return clean;
}

} // namespace tv::io
