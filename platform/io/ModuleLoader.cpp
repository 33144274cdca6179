/*
 * Finds a shared library in a list of folders, loads it and keeps the object its factory returns
 * for later calls. One mutex guards the folder list, the generation counter and each module's
 * stored result. Setting new folders raises the counter, which makes every module search again on
 * its next call.
 */
#include "platform/io/ModuleLoader.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <mutex>

namespace tv::io {

namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}

QStringList& chosenFolders() {
    static QStringList folders;
    return folders;
}

int& generation() {
    static int g = 0;
    return g;
}

QStringList ownFolders() {
    // The executable itself, not a link to it: bin/tiravox links to lib/tiravox/tiravox.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString dir = QFileInfo(self).absolutePath();
    // A program at /opt/t/bin/x gives /opt/t/bin, then /opt/t/lib/tiravox.
    return {dir, QDir::cleanPath(dir + QStringLiteral("/../lib/tiravox"))};
}

} // namespace

void SetModuleFolders(const QStringList& folders) {
    std::lock_guard guard(lock());
    chosenFolders() = folders;
    ++generation();
}

void* Module::instance(QString* error) {
    std::lock_guard guard(lock());
    // The module starts at -1 and the counter at 0, so the first call searches. A failure is
    // stored too: later calls repeat its reason without another attempt until the folders are set
    // again.
    if (generation_ != generation()) {
        generation_ = generation();
        instance_ = nullptr;
        error_.clear();
        const QStringList folders = chosenFolders().isEmpty() ? ownFolders() : chosenFolders();
        const QString name = QString::fromUtf8(fileName_);
        QString path;
        for (const QString& folder : folders) {
            const QString candidate = folder + QLatin1Char('/') + name;
            // The first folder holding the name decides; if that file fails to load, later ones
            // are not tried.
            if (QFileInfo::exists(candidate)) {
                path = candidate;
                break;
            }
        }
        if (path.isEmpty()) {
            error_ = QStringLiteral("%1 is in none of %2").arg(name, folders.join(QStringLiteral(", ")));
        } else if (void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL); !handle) {
            // RTLD_NOW brings unresolved symbols here as an error instead of at a later call.
            error_ = QString::fromLocal8Bit(dlerror());
        } else if (auto* factory = reinterpret_cast<void* (*)(int)>(dlsym(handle, symbol_)); !factory) {
            error_ = QStringLiteral("%1 has no %2").arg(path, QString::fromUtf8(symbol_));
            dlclose(handle);
        } else if (instance_ = factory(version_); !instance_) {
            error_ = QStringLiteral("%1 was built for another version of the program").arg(path);
            dlclose(handle);
        }
    }
    if (!instance_ && error) *error = error_;
    return instance_;
}

} // namespace tv::io
