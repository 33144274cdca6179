/*
 * Asks Qt for the user's folders and works out where the program and its data lie. Paths are
 * cleaned on the way, and a download or desktop folder that is not on the disk gives way to
 * home().
 */
#include "platform/io/StandardFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tv::io {

namespace {

QString location(QStandardPaths::StandardLocation which) {
    QString path = QStandardPaths::writableLocation(which);
    return path.isEmpty() ? path : QDir::cleanPath(path);
}

} // namespace

QString StandardFolders::documents() {
    return location(QStandardPaths::DocumentsLocation);
}

QString StandardFolders::pictures() {
    return location(QStandardPaths::PicturesLocation);
}

QString StandardFolders::downloads() {
    QString path = location(QStandardPaths::DownloadLocation);
    // The empty text is tested apart because QDir takes an empty path as the current folder, which
    // would exist.
    if (path.isEmpty() || !QDir(path).exists()) return home();
    return path;
}

QString StandardFolders::desktop() {
    QString path = location(QStandardPaths::DesktopLocation);
    if (path.isEmpty() || !QDir(path).exists()) return home();
    return path;
}

QString StandardFolders::home() {
    return QDir::cleanPath(QDir::homePath());
}

QString StandardFolders::shippedData(const QString& exeFolder) {
    // With exeFolder "/usr/lib/tiravox/" this gives "/usr/share/tiravox"; the Languages folder
    // inside decides whether it is used.
    const QString installed = QDir::cleanPath(exeFolder + QStringLiteral("../../share/tiravox"));
    return QFileInfo(installed + QStringLiteral("/Languages")).isDir() ? installed + QLatin1Char('/') : exeFolder;
}

QString StandardFolders::executableFolder() {
    // applicationDirPath() needs the application object, so without one the result is empty.
    if (!QCoreApplication::instance()) return {};
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

} // namespace tv::io
