/*
 * Makes a temporary folder whose name carries the identity of the run, and deletes it with the
 * object. The constructor tries each parent folder in turn until mkdtemp succeeds, keeping the
 * last error otherwise. removeStale reads the same name pattern backwards to find folders of ended
 * runs, so the name built in the constructor and the parsing there must stay in step.
 */
#include "platform/io/PrivateTempFolder.h"

#include "platform/io/RunIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::io {

namespace {

// The path is cleaned before the comparison, so that "//" or "/tmp/.." is recognised as the root
// too.
bool usableBase(const QString& folder) {
    if (folder.isEmpty()) return false;
    const QFileInfo info(folder);
    return info.isAbsolute() && info.isDir() && info.isWritable() && QDir::cleanPath(folder) != QLatin1String("/");
}

// The prefix is a program constant; keep it a single name all the same.
QString singleName(const QString& prefix) {
    QString name = prefix;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}

} // namespace

QStringList PrivateTempFolder::bases() {
    // QDir::tempPath() is empty when TMPDIR names a missing folder; Qt's own default is /tmp.
    const QString candidates[] = {qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath(),
                                  QStringLiteral("/tmp")};
    QStringList out;
    for (const QString& c : candidates) {
        // Cleaning makes "/tmp/" and "/tmp" equal, so one folder is not listed twice.
        const QString clean = QDir::cleanPath(c);
        if (usableBase(c) && !out.contains(clean)) out << clean;
    }
    return out;
}

QString PrivateTempFolder::defaultBase() {
    const QStringList all = bases();
    return all.isEmpty() ? QString() : all.first();
}

PrivateTempFolder::PrivateTempFolder(const QString& prefix, const QString& base) {
    const QStringList parents = base.isEmpty() ? bases() : QStringList{QDir::cleanPath(base)};
    const QString name = singleName(prefix) + QLatin1Char('-') + CurrentRun().tag() + QStringLiteral("-XXXXXX");
    for (const QString& parent : parents) {
        // A base given by the caller has not passed usableBase, so a relative path or the root is
        // refused here.
        if (!QFileInfo(parent).isAbsolute() || parent == QLatin1String("/")) {
            error_ = QStringLiteral("%1 is not a folder for temporary files").arg(parent);
            continue;
        }
        // mkdtemp writes the final name over the X characters, so it needs a buffer of its own.
        QByteArray templ = QFile::encodeName(parent + QLatin1Char('/') + name);
        if (char* made = ::mkdtemp(templ.data())) {
            path_ = QFile::decodeName(made);
            // Drops the error of a parent that was tried before this one.
            error_.clear();
            return;
        }
        error_ = QStringLiteral("%1: %2").arg(parent, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (parents.isEmpty()) error_ = QStringLiteral("no writable folder for temporary files was found");
}

PrivateTempFolder::~PrivateTempFolder() {
    remove();
}

bool PrivateTempFolder::remove() {
    // An empty path must not reach QDir, which would take it for the current folder.
    if (path_.isEmpty()) return false;
    // removeRecursively deletes symbolic links themselves and does not descend into them.
    bool ok = QDir(path_).removeRecursively();
    // After a failure the path stays, so a later call or the destructor tries again.
    if (ok) path_.clear();
    return ok;
}

int PrivateTempFolder::removeStale(const QString& prefix, const QString& base) {
    const QString start = singleName(prefix) + QLatin1Char('-');
    const QStringList parents = base.isEmpty() ? bases() : QStringList{QDir::cleanPath(base)};
    int removed = 0;
    for (const QString& parent : parents) {
        const QStringList names = QDir(parent).entryList({start + QLatin1Char('*')},
                                                         QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& name : names) {
            // "<prefix>-<pid>-<start>-XXXXXX": the run's tag lies between the prefix and the last dash.
            const qsizetype last = name.lastIndexOf(QLatin1Char('-'));
            // Seven is the last dash and the six characters from mkdtemp. In
            // "tiravox-4321-98765-abcDEF" that dash is at 18 of 25, and the tag between is
            // "4321-98765".
            if (last <= start.size() || name.size() - last != 7) continue;
            const auto run = RunIdentity::fromTag(QStringView(name).mid(start.size(), last - start.size()));
            if (!run || RunMayBeAlive(*run)) continue;
            const QString path = parent + QLatin1Char('/') + name;
            struct stat st {};
            // lstat looks at the entry itself, so a symbolic link is passed over, as is another
            // user's folder.
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
                st.st_uid != ::getuid())
                continue;
            if (QDir(path).removeRecursively()) ++removed;
        }
    }
    return removed;
}

} // namespace tv::io
