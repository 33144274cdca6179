/*
 * Exercises the life of a run's private temporary folder on the real file system: where it is
 * made, its name and mode, its removal by call or by destructor, and the clean-up of folders that
 * ended runs left. The tests work in throw-away base folders, except those that check the default
 * base, which change the environment or the current folder. Several plant a link to an outside
 * folder and look afterwards for keep.txt there, to prove that deletion never followed the link.
 */
#include "platform/io/PrivateTempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/EndedRun.h"
#include "tests/support/ScopedEnvironment.h"

using tv::io::PrivateTempFolder;
using tv::io::RunIdentity;

namespace {

// A failed ASSERT leaves only this helper, so the calling test goes on with the failure recorded.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

// Uses lstat, so a link would report its own mode and not its target's. The mask keeps the set-id
// and sticky bits, so a comparison with 0700 also fails if one of those is set. A failed lstat
// gives 0, which matches no expected mode.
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

    // The same prefix, base and run must still give two different folders.
    PrivateTempFolder second(QStringLiteral("tiravox"), base.path());
    EXPECT_NE(second.path(), temp.path());
}

TEST(PrivateTempFolder, RemoveDeletesContentsButNotLinkTargets) {
    QTemporaryDir base;
    QTemporaryDir outside;
    touch(outside.filePath("keep.txt"));
    PrivateTempFolder temp(QStringLiteral("tiravox"), base.path());
    ASSERT_TRUE(temp.isValid());
    // Copied first, because remove() empties path().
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
    // Without this check a folder that was never made would pass, since an empty path does not
    // exist either.
    ASSERT_FALSE(path.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(PrivateTempFolder, UnusableBaseIsReported) {
    PrivateTempFolder temp(QStringLiteral("tiravox"), QStringLiteral("/nonexistent-folder-of-tiravox/x"));
    EXPECT_FALSE(temp.isValid());
    EXPECT_FALSE(temp.errorString().isEmpty());
    // With no folder made there is nothing to remove, and that counts as a failure, not as
    // success.
    EXPECT_FALSE(temp.remove());
}

TEST(PrivateTempFolder, DefaultBaseIsRuntimeFolderWhenWritable) {
    // qgetenv gives an empty array both for an unset variable and for an empty one, so whether it
    // was set is kept apart to restore the right state.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_EQ(PrivateTempFolder::defaultBase(), QDir::cleanPath(runtime.path()));
    qputenv("XDG_RUNTIME_DIR", "/nonexistent-folder-of-tiravox");
    EXPECT_EQ(PrivateTempFolder::defaultBase(), QDir::cleanPath(QDir::tempPath()));
    // A relative value is passed over like a missing folder; used as it stands, it would depend on
    // the current folder.
    qputenv("XDG_RUNTIME_DIR", "relative/path");
    EXPECT_EQ(PrivateTempFolder::defaultBase(), QDir::cleanPath(QDir::tempPath()));
    if (had)
        qputenv("XDG_RUNTIME_DIR", saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

// Without TMPDIR's folder and without XDG_RUNTIME_DIR the folder is made under the system's temp
// folder, never under the current folder or "/".
TEST(PrivateTempFolder, WithoutItsFoldersFallsBackToTheSystemTempFolder) {
    // The test moves into an empty folder of its own, so anything wrongly made at a relative path
    // such as relative-temp shows up in the listing at the end.
    QTemporaryDir current;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    const struct {
        const char* tmpdir; // nullptr: unset
        const char* runtime;
    } cases[] = {
        {"/nonexistent-folder-of-tiravox", nullptr},
        {"relative-temp", ""},
        {nullptr, "/nonexistent-runtime-of-tiravox"},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        tv::test::ScopedEnvironment env;
        c.tmpdir ? env.set("TMPDIR", c.tmpdir) : env.unset("TMPDIR");
        c.runtime ? env.set("XDG_RUNTIME_DIR", c.runtime) : env.unset("XDG_RUNTIME_DIR");
        // Declared after env and so destroyed before it: the folder is removed while this case's
        // variables are still in place.
        PrivateTempFolder temp;
        ASSERT_TRUE(temp.isValid()) << temp.errorString().toStdString();
        EXPECT_EQ(QFileInfo(temp.path()).absolutePath(), "/tmp") << (c.tmpdir ? c.tmpdir : "(unset)");
        EXPECT_EQ(PrivateTempFolder::bases(), QStringList{"/tmp"});
    }
    EXPECT_TRUE(QDir(current.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    ASSERT_TRUE(QDir::setCurrent(before));
}

// The folder's name says which run made it; at start a run removes the folders of ended runs of
// this user, and leaves every other folder alone.
TEST(PrivateTempFolder, RemovesOnlyTheFoldersOfEndedRunsOfThisUser) {
    QTemporaryDir base;
    PrivateTempFolder mine(QStringLiteral("tiravox"), base.path());
    ASSERT_TRUE(mine.isValid());
    const QString myName = QFileInfo(mine.path()).fileName();
    EXPECT_TRUE(myName.startsWith("tiravox-" + tv::io::CurrentRun().tag() + "-")) << myName.toStdString();

    RunIdentity reused = tv::io::CurrentRun();
    // The same process id with another start time is a different run, so a folder with this tag
    // counts as left by an ended run although a process with that id is alive.
    reused.startTicks += 1;
    const QString ended = tv::test::EndedRun().tag();
    const struct {
        QString name;
        bool removed;
    } folders[] = {
        {"tiravox-" + ended + "-Ab12Cd", true},
        {"tiravox-" + reused.tag() + "-Zz99aa", true},
        {"tiravox-Xy12ab", false},              // names no run
        {"tiravox-" + ended + "-toolong7", false}, // not a name mkdtemp made
        {"other-" + ended + "-Ab12Cd", false},
    };
    for (const auto& f : folders) {
        ASSERT_TRUE(QDir(base.path()).mkpath(f.name + "/sub"));
        touch(base.filePath(f.name + "/sub/left.bmp"));
    }
    // Another user's folder, and a link in a stale folder's place, stay.
    const QString others = base.filePath("tiravox-" + ended + "-Others");
    ASSERT_TRUE(QDir().mkpath(others));
    // Giving the folder to another user needs root. Without it the folder stays this user's own,
    // and the expectations below change with chowned.
    const bool chowned = ::geteuid() == 0 && ::chown(QFile::encodeName(others).constData(), 65534, 65534) == 0;
    QTemporaryDir outside;
    touch(outside.filePath("keep.txt"));
    ASSERT_TRUE(QFile::link(outside.path(), base.filePath("tiravox-" + ended + "-Linked")));

    // Two of the listed folders go. The third is the one ending in Others: it names an ended run
    // and has a six-character tail, so it goes too unless the chown made it another user's.
    EXPECT_EQ(PrivateTempFolder::removeStale(QStringLiteral("tiravox"), base.path()), chowned ? 2 : 3);
    for (const auto& f : folders)
        EXPECT_EQ(!QFileInfo::exists(base.filePath(f.name)), f.removed) << f.name.toStdString();
    EXPECT_TRUE(QFileInfo(mine.path()).isDir());
    if (chowned) {
        EXPECT_TRUE(QFileInfo(others).isDir());
    }
    // Its name fits an ended run just as well, so being a link is what keeps it.
    EXPECT_TRUE(QFileInfo(base.filePath("tiravox-" + ended + "-Linked")).isSymLink());
    EXPECT_TRUE(QFile::exists(outside.filePath("keep.txt")));
}

} // namespace
