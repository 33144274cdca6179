/*
 * Checks where the user's folders, the program's own folder and its shipped data are found. For
 * the user's folders a fixture points HOME and XDG_CONFIG_HOME at a temporary folder, and a test
 * writes user-dirs.dirs there before it asks StandardFolders. The other tests use the running test
 * program and a small install tree made on the spot.
 */
#include "platform/io/StandardFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tv::io::StandardFolders;

namespace {

// Points HOME and the XDG user-folder configuration at a private folder for one test.
class FakeHome : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        savedHome_ = qgetenv("HOME");
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        // qgetenv gives an empty value both for an unset and for an empty variable, so this flag
        // tells TearDown whether to put the variable back or remove it.
        hadConfig_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(dir_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));
        QDir().mkpath(dir_.filePath("config"));
    }
    void TearDown() override {
        qputenv("HOME", savedHome_);
        if (hadConfig_)
            qputenv("XDG_CONFIG_HOME", savedConfig_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    // Needs the config folder that SetUp makes, since opening a file for writing creates no
    // folders.
    void writeUserDirs(const QByteArray& text) {
        QFile f(dir_.filePath("config/user-dirs.dirs"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString home() const { return QDir::cleanPath(dir_.path()); }

    QTemporaryDir dir_;
    QByteArray savedHome_;
    QByteArray savedConfig_;
    bool hadConfig_ = false;
};

TEST_F(FakeHome, UserFoldersComeFromXdgConfiguration) {
    writeUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_PICTURES_DIR=\"$HOME/"
                  "Pics\"\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n");
    // Only Desk is made: the documents and pictures folders are given as configured even when
    // absent, while a missing desktop gives the home folder.
    QDir(home()).mkpath("Desk");
    EXPECT_EQ(StandardFolders::documents(), home() + "/Docs");
    EXPECT_EQ(StandardFolders::pictures(), home() + "/Pics");
    EXPECT_EQ(StandardFolders::desktop(), home() + "/Desk");
    EXPECT_EQ(StandardFolders::home(), home());
}

TEST_F(FakeHome, MissingDesktopFallsBackToHome) {
    writeUserDirs("XDG_DESKTOP_DIR=\"$HOME/NoSuchDesktop\"\n");
    EXPECT_EQ(StandardFolders::desktop(), home());
}

TEST(StandardFolders, ExecutableFolderHoldsTheRunningProgram) {
    const QString folder = StandardFolders::executableFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_FALSE(folder.endsWith('/'));
    EXPECT_TRUE(QFile::exists(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath(), folder);
}

} // namespace

// The shipped data of an installed program is under share/tiravox/ beside lib/tiravox/; a program
// run from its build tree has it beside itself.
TEST(StandardFolders, ShippedDataOfAnInstalledProgramAndOfABuildTree) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString root = prefix.path();
    ASSERT_TRUE(QDir().mkpath(root + "/usr/lib/tiravox"));
    ASSERT_TRUE(QDir().mkpath(root + "/usr/share/tiravox/Languages"));
    ASSERT_TRUE(QDir().mkpath(root + "/build/app/Languages"));
    // Both paths end in a slash. In the first case no Languages folder lies beside the program,
    // only under share.
    struct Case {
        QString exe, data;
    } cases[] = {
        {root + "/usr/lib/tiravox/", root + "/usr/share/tiravox/"},
        {root + "/build/app/", root + "/build/app/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tv::io::StandardFolders::shippedData(c.exe), c.data) << c.exe.toStdString();
}
