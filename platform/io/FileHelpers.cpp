/*
 * Copies, deletes and lists files, and cuts file names into parts. The name functions work on text
 * alone without touching the disk; they share one search for the last separator, which counts both
 * slashes on every platform. The file functions work on the disk, and copyFile leaves the
 * replacing of its target to SaveFileAtomically.
 */
#include "platform/io/FileHelpers.h"
#include "platform/io/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tv::io {

namespace {

qsizetype lastSeparator(const QString& name) {
    return std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
}

// A dot before the last separator belongs to a folder: in "a.b/c" the dot is at 1 and the
// separator at 3, so there is no extension.
qsizetype extensionStart(const QString& name) {
    qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > lastSeparator(name) ? dot : -1;
}

} // namespace

bool FileHelpers::copyFile(const QString& source, const QString& target, bool overwrite, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QFileInfo from(source);
    if (!from.isFile()) return fail(QStringLiteral("not a regular file"));
    if (QFileInfo(target).absoluteFilePath() == from.absoluteFilePath())
        return fail(QStringLiteral("the file cannot be copied onto itself"));
    // exists() follows links and is false for a dangling one, so the link itself is asked for too.
    if (!overwrite && (QFileInfo::exists(target) || QFileInfo(target).isSymLink()))
        return fail(QStringLiteral("the file exists"));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return fail(in.errorString());
    // Through a temporary beside the target: the old target is replaced only by a whole copy. A
    // link in the target's place is replaced, never written through.
    QString why;
    const bool copied = SaveFileAtomically(
        target,
        [&](QIODevice& out) {
            char buffer[65536];
            for (;;) {
                const qint64 n = in.read(buffer, sizeof buffer);
                // The save knows only that the writer failed, so the read error is kept and
                // reported after it.
                if (n < 0) {
                    why = in.errorString();
                    return false;
                }
                if (n == 0) return true;
                if (out.write(buffer, n) != n) return false;
            }
        },
        error, LinkRule::Replace);
    if (!copied && !why.isEmpty()) return fail(why);
    return copied;
}

bool FileHelpers::deleteFile(const QString& path) {
    QFileInfo info(path);
    // isDir() follows links, so a link to a folder passes here and only the link is removed.
    if (info.isDir() && !info.isSymLink()) return false;
    return QFile::remove(path);
}

QString FileHelpers::changeFileExt(const QString& name, const QString& ext) {
    qsizetype dot = extensionStart(name);
    return (dot < 0 ? name : name.left(dot)) + ext;
}

bool FileHelpers::deleteFolderFiles(const QString& folder) {
    // QDir takes an empty name as the current folder, whose files would then be deleted.
    if (folder.isEmpty()) return false;
    QDir dir(folder);
    if (!dir.exists()) return false;
    bool ok = true;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : files) {
        if (info.isSymLink() || !info.isFile() || info.isHidden()) continue;
        // remove() stands first, so a failure earlier in the list does not stop later deletions.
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
    // Tested after the cleaning, since dropping a control character between two dots leaves "..".
    if (clean == QLatin1String(".") || clean == QLatin1String("..")) return {};
    return clean;
}

QString FileHelpers::plainFileName(const QString& proposed) {
    // Decoded before the cut, so an encoded separator counts: "a%2Fb.png" gives "b.png".
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(proposed.toUtf8()));
    QString name;
    for (QChar c : decoded.mid(lastSeparator(decoded) + 1)) {
        const QChar::Category kind = c.category();
        if (kind != QChar::Other_Control && kind != QChar::Other_Format) name += c;
    }
    auto dotOrBlank = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
    qsizetype first = 0, end = name.size();
    while (first < end && dotOrBlank(name[first])) ++first;
    while (end > first && dotOrBlank(name[end - 1])) --end;
    name = name.mid(first, end - first);
    if (name.size() <= kMaxPlainNameLength) return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QString();
    // With ".png", 116 characters of the front stay; the name is longer than the limit, so front
    // and extension cannot overlap.
    qsizetype keep = kMaxPlainNameLength - ext.size();
    if (name[keep - 1].isHighSurrogate()) --keep; // never half a character
    return name.left(keep) + ext;
}

QFileInfoList FileHelpers::filesWithExtensions(const QString& folder, const QStringList& extensions,
                                               QDir::Filters filters) {
    QFileInfoList out;
    if (folder.isEmpty()) return out;
    for (const QFileInfo& file : QDir(folder).entryInfoList(filters, QDir::Name | QDir::IgnoreCase))
        if (extensions.contains(file.suffix(), Qt::CaseInsensitive)) out.append(file);
    return out;
}

} // namespace tv::io
