// A machine without its temp folders, and the temporaries of runs that were killed.
#include "core/App.h"
#include "platform/io/RunIdentity.h"
#include "shell/pictures/RecentPictures.h"
#include "shell/startup/Settings.h"
#include "tests/shell/startup/StartUpFixture.h"
#include "tests/support/ComposedProgram.h"
#include "tests/support/EndedRun.h"
#include "tests/support/ScopedEnvironment.h"
#include "video/scripts/ScriptEditing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {
namespace {

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The folders of this run's own name in "/" (a root run once made its temp folder there).
QStringList ownFoldersInRoot() {
    return QDir(QStringLiteral("/")).entryList({"tiravox-" + io::CurrentRun().tag() + "-*"}, QDir::Dirs);
}

// Started in a fresh current folder with TMPDIR naming a missing folder and no XDG_RUNTIME_DIR.
class StartWithoutTempFolders : public ComposedProgram {
protected:
    void SetUp() override {
        before_ = QDir::currentPath();
        ASSERT_TRUE(current_.isValid());
        ASSERT_TRUE(QDir::setCurrent(current_.path()));
        env_.set("TMPDIR", "/nonexistent-temp-of-tiravox");
        env_.unset("XDG_RUNTIME_DIR");
    }
    void TearDown() override {
        ComposedProgram::TearDown();
        QDir::setCurrent(before_);
    }
    QTemporaryDir current_;
    QString before_;
    ScopedEnvironment env_;
};

TEST_F(StartWithoutTempFolders, TheSystemTempFolderHoldsThePrivateFolder) {
    compose(300);
    const QString temp = app_->folders.TempDir;
    EXPECT_EQ(QFileInfo(temp).absolutePath(), "/tmp") << temp.toStdString();
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith("tiravox-")) << temp.toStdString();
    EXPECT_TRUE(app_->flags.PictureLoaded); // the built-in start picture, from the private folder
    for (const QString& m : dialogs_.messages()) EXPECT_FALSE(m.contains("could not be opened")) << m.toStdString();
    EXPECT_TRUE(entriesOf(current_.path()).isEmpty()) << entriesOf(current_.path()).join(' ').toStdString();
    EXPECT_TRUE(ownFoldersInRoot().isEmpty());
}

// Where no private folder can be made, what needs one is refused: nothing is written into the
// current folder or "/" in its place, and no empty name is opened.
TEST_F(StartUpTest, WithoutAPrivateFolderNothingLandsInTheCurrentOrTheRootFolder) {
    QTemporaryDir current;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    LocateFolders(app()); // finds the folders; the temp folder stays unmade, as where none can be
    ASSERT_TRUE(app().folders.TempDir.isEmpty());
    LoadRecentPictures(app());
    LoadStartPicture(app());
    EXPECT_FALSE(app().flags.PictureLoaded);
    EXPECT_TRUE(dialogs().messages().empty()); // the start told it once; nothing more is said here
    app().shell.PatternKind = 0;
    AddToScript(app(), app().form1.AddScriptBtn1);
    ASSERT_EQ(dialogs().messages().size(), 1u);
    EXPECT_TRUE(dialogs().messages()[0].contains("no folder for temporary files"))
        << dialogs().messages()[0].toStdString();
    EXPECT_TRUE(entriesOf(current.path()).isEmpty()) << entriesOf(current.path()).join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists("/" + kBuiltinPictureName));
    QDir::setCurrent(before);
}

// Where no private folder can be made at all, start-up says so once and goes on without one. The
// start runs in a child process with a mount namespace of its own whose /tmp is read-only (so no
// other process sees that mount); without the right to make one the test skips itself.
TEST_F(StartUpTest, WithNoWritableTempFolderTheStartSaysSoOnce) {
    ScopedEnvironment env;
    env.set("TMPDIR", "/nonexistent-temp-of-tiravox");
    env.unset("XDG_RUNTIME_DIR");
    constexpr int kNoRight = 77;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", "/tmp", "tmpfs", MS_RDONLY, "size=64k") != 0)
            ::_exit(kNoRight);
        InitializeFolders(app());
        int told = 0;
        for (const QString& m : dialogs().messages())
            if (m.startsWith("No private folder for temporary files could be made")) ++told;
        ::_exit(app().folders.TempDir.isEmpty() && told == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoRight) GTEST_SKIP() << "no right to make a mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "no temp folder, told exactly once";
}

// kill -9 leaves a run's private folder behind; the next start removes it (and only the folders
// of runs that have ended) before it makes its own.
TEST_F(StartUpTest, StartRemovesThePrivateFoldersOfEndedRuns) {
    QTemporaryDir runtime;
    ScopedEnvironment env;
    env.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString stale = runtime.filePath("tiravox-" + EndedRun().tag() + "-k9Left");
    const QString unnamed = runtime.filePath("tiravox-Ab12Cd"); // says not whose it is: kept
    for (const QString& folder : {stale, unnamed}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile f(folder + "/patscr~.spt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    InitializeFolders(app());
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(unnamed));
    EXPECT_EQ(QFileInfo(app().folders.TempDir).absolutePath(), QDir::cleanPath(runtime.path()));
    EXPECT_TRUE(QFileInfo(app().folders.TempDir).isDir());
}

} // namespace
} // namespace tv::test
