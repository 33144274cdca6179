#include "platform/io/PrivateTempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using tv::io::PrivateTempFolder;

namespace {

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

TEST(PrivateTempFolder, IsOwnerOnlyAndNamedAfterThePrefix) {
    QTemporaryDir base;
    PrivateTempFolder temp(QStringLiteral("tiravox"), base.path());
    ASSERT_TRUE(temp.isValid()) << temp.errorString().toStdString();
    EXPECT_TRUE(QFileInfo(temp.path()).isDir());
    EXPECT_EQ(modeOf(temp.path()), mode_t(0700));
    EXPECT_EQ(QFileInfo(temp.path()).absolutePath(), QDir::cleanPath(base.path()));
    EXPECT_TRUE(QFileInfo(temp.path()).fileName().startsWith("tiravox-"));

    PrivateTempFolder second(QStringLiteral("tiravox"), base.path());
    EXPECT_NE(second.path(), temp.path());
}

TEST(PrivateTempFolder, RemoveDeletesContentsButNotLinkTargets) {
    QTemporaryDir base;
    QTemporaryDir outside;
    touch(outside.filePath("keep.txt"));
    PrivateTempFolder temp(QStringLiteral("tiravox"), base.path());
    ASSERT_TRUE(temp.isValid());
    const QString path = temp.path();
    touch(path + "/a~.spt");
    touch(path + "/.hidden");
    QDir(path).mkpath("sub/deeper");
    touch(path + "/sub/deeper/b.bmp");
    ASSERT_TRUE(QFile::link(outside.path(), path + "/link-to-outside"));

    ASSERT_TRUE(temp.remove());
    EXPECT_TRUE(temp.path().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFile::exists(outside.filePath("keep.txt")));
}

TEST(PrivateTempFolder, DestructorRemovesTheFolder) {
    QTemporaryDir base;
    QString path;
    {
        PrivateTempFolder temp(QStringLiteral("tiravox"), base.path());
        path = temp.path();
        touch(path + "/file~.xml");
    }
    ASSERT_FALSE(path.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(PrivateTempFolder, UnusableBaseIsReported) {
    PrivateTempFolder temp(QStringLiteral("tiravox"), QStringLiteral("/nonexistent-folder-of-tiravox/x"));
    EXPECT_FALSE(temp.isValid());
    EXPECT_FALSE(temp.errorString().isEmpty());
    EXPECT_FALSE(temp.remove());
}

TEST(PrivateTempFolder, DefaultBaseIsRuntimeFolderWhenWritable) {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_EQ(PrivateTempFolder::defaultBase(), QDir::cleanPath(runtime.path()));
    qputenv("XDG_RUNTIME_DIR", "/nonexistent-folder-of-tiravox");
    EXPECT_EQ(PrivateTempFolder::defaultBase(), QDir::cleanPath(QDir::tempPath()));
    qputenv("XDG_RUNTIME_DIR", "relative/path");
    EXPECT_EQ(PrivateTempFolder::defaultBase(), QDir::cleanPath(QDir::tempPath()));
    if (had)
        qputenv("XDG_RUNTIME_DIR", saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace
