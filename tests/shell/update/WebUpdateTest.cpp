/*
 * Drives the update check and the download through the window's own controls and judges them by
 * captions, dialogs, files and server requests. A test puts a page on a local server, starts a
 * check through the start-up hook or the menu item, and pumps events with settle until the client
 * is idle. Only then can it click the download button, which a page with a newer version enables.
 * Dialog answers are scripted before that click, because the questions come up during it; the
 * transfer itself then needs another settle.
 */
#include "shell/update/WebUpdate.h"

#include "core/TextKeys.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace tv {
namespace {

using test::LocalHttpServer;

// Builds the page that a check reads. The three values go in through one arg call, which replaces
// all places in a single pass: a file name such as "%2E%2E%2F.bashrc" stays as it is, where
// chained calls would take its "%2" for a place to fill.
QByteArray pageOf(const QString& version, const QString& file, const QString& download = "/file") {
    return QStringLiteral("<html><body><mxProduct>Tiravox</mxProduct><mxVersion>%1</mxVersion>"
                          "<mxClientSideName>%2</mxClientSideName><mxDownload>%3</mxDownload>"
                          "<mxRunParameters>--evil</mxRunParameters></body></html>")
        .arg(version, file, download)
        .toUtf8();
}

// The marker for a file that can't be opened keeps a missing file apart from an empty one in a
// failed comparison.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Members are initialised in the order they are declared, so t must stay ahead of app, which
// refers into it, and app ahead of f.
struct WebUpdateTest : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    InfoWindow& f = app.form2;
    LocalHttpServer server;
    std::vector<QUrl> opened;

    void SetUp() override {
        ASSERT_TRUE(server.listening());
        // Fixed texts let the tests compare captions without loading a language file.
        app.texts.InterfaceTexts[keys::VersionUpToDate] = "up to date";
        app.texts.InterfaceTexts[keys::NoNeedToDownload] = "no need";
        app.texts.InterfaceTexts[keys::NewVersionAvailable] = "new version";
        app.texts.InterfaceTexts[keys::RecommendDownload] = "recommended";
        app.texts.InterfaceTexts[keys::DownloadingFile] = "Downloading file";
        app.texts.InterfaceTexts[keys::DownloadCompleted] = "Download completed.";
        app.texts.InterfaceTexts[keys::CheckingTheWeb] = "checking";
        // Records what the program wants opened and reports success, so no desktop program starts
        // during a test.
        app.service.setOpener([this](const QUrl& u) {
            opened.push_back(u);
            return true;
        });
        WireWebUpdate(app);
        app.update.UpdatePageAddress = server.url("/u.htm");
    }
    // Pumps events until the client is idle or the time is up, and returns false if it is still
    // busy. The extra round after the loop delivers events that were queued as the client
    // finished, so captions and files can be checked straight afterwards.
    bool settle(int ms = 10000) {
        QElapsedTimer timer;
        timer.start();
        while (app.update.client->busy() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        return !app.update.client->busy();
    }
};

// The page names the running version. The labels are filled all the same, so the hidden window
// shows that the check really ran to its end.
TEST_F(WebUpdateTest, StartupCheckWithSameVersionStaysHidden) {
    server.set("/u.htm", {200, pageOf("4.1.1.6", "t.AppImage")});
    app.hooks.showWebUpdate(true);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(f.StatLbl.caption(), "up to date");
    EXPECT_EQ(f.W4Lbl.caption(), "4.1.1.6");
    EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST_F(WebUpdateTest, StartupCheckShowsTheWindowForANewerVersion) {
    server.set("/u.htm", {200, pageOf("4.1.1.10", "t.AppImage")});
    app.hooks.showWebUpdate(true);
    EXPECT_FALSE(f.visible());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.caption(), "checking");
    EXPECT_EQ(f.W1Lbl.caption(), "Tiravox");
    EXPECT_EQ(f.W2Lbl.caption(), "t.AppImage");
    EXPECT_EQ(f.W3Lbl.caption(), "4.1.1.6");
    EXPECT_EQ(f.W4Lbl.caption(), "4.1.1.10");
    EXPECT_EQ(f.StatLbl.caption(), "new version");
    EXPECT_EQ(f.DownLbl.caption(), "recommended");
    EXPECT_TRUE(f.DownBtn.enabled());
}

// The captions and the enabled button stand for the leftovers of an earlier check. They must be
// gone before the new answer arrives, or an old result could pass for the current one.
TEST_F(WebUpdateTest, MenuCheckShowsTheWindowAtOnceWithEmptyLabels) {
    server.set("/u.htm", {200, pageOf("4.1.1.6", "t.AppImage")});
    f.W1Lbl.setCaption("stale");
    f.DownLbl.setCaption("Download completed.");
    f.DownBtn.setEnabled(true);
    app.form1.Checkforupdate1.click();
    EXPECT_TRUE(f.visible());
    EXPECT_TRUE(f.W1Lbl.caption().isEmpty());
    EXPECT_TRUE(f.DownLbl.caption().isEmpty());
    EXPECT_FALSE(f.DownBtn.enabled());
    app.form1.Checkforupdate1.click(); // a second check while one runs is ignored
    ASSERT_TRUE(settle());
    EXPECT_EQ(f.W1Lbl.caption(), "Tiravox");
    EXPECT_EQ(f.StatLbl.caption(), "up to date");
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_FALSE(f.DownBtn.enabled());
}

// The screen area starts 40 down, so the top needs that offset: a window 400 wide and 300 high
// would land at left 440 and top 40 + 230 = 270. Only the first showing centres the window.
TEST_F(WebUpdateTest, WindowIsShownCentredOnTheScreenAndStaysWhereItWasMoved) {
    server.set("/u.htm", {200, pageOf("4.1.1.10", "t.AppImage")});
    app.service.setScreenArea([](QPoint) { return QRect(0, 40, 1280, 760); });
    app.form1.Checkforupdate1.click();
    EXPECT_EQ(f.left(), (1280 - f.width()) / 2);
    EXPECT_EQ(f.top(), 40 + (760 - f.height()) / 2);
    f.setPosition(10, 20);
    ASSERT_TRUE(settle()); // a newer version shows the window again, where it is
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.left(), 10);
    EXPECT_EQ(f.top(), 20);
}

// The start-up check stays silent, while the menu check, which somebody asked for, explains which
// setting is needed and in which file.
TEST_F(WebUpdateTest, WithoutAnUpdatePageOnlyTheMenuCheckSaysSo) {
    app.update.UpdatePageAddress.clear();
    app.hooks.showWebUpdate(true);
    EXPECT_FALSE(f.visible());
    app.form1.Checkforupdate1.click();
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.StatLbl.caption(), "No update page is set.");
    EXPECT_TRUE(f.DownLbl.caption().contains("UpdatePage"));
    EXPECT_TRUE(f.DownLbl.caption().contains(app.folders.settingsFile()));
    EXPECT_TRUE(server.requests().empty());
}

// The host lies in a block reserved for documentation, so no real machine stands behind it. The
// caption has to name HTTPS, which tells this refusal from a plain connection failure.
TEST_F(WebUpdateTest, RefusedAddressIsReportedInTheWindow) {
    app.update.UpdatePageAddress = "http://192.0.2.1/Updates/TiravoxUpdate64.htm";
    app.form1.Checkforupdate1.click();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(f.StatLbl.caption().contains("HTTPS"));
    EXPECT_FALSE(f.DownBtn.enabled());
}

// Answering No to the first question leads to the save dialog. The page's "../../evil.sh" is
// reduced to "evil.sh", and its ending gives the filter. From the dialog's reply only the folder
// counts here: the typed "whatever.sh" is dropped and the file is saved as "evil.sh".
TEST_F(WebUpdateTest, SavedDownloadFillsTheBarAndEndsCompleted) {
    QByteArray file(300 * 1024, 'z');
    server.set("/u.htm", {200, pageOf("5.0", "../../evil.sh")});
    server.set("/file", {200, file, {}, -1, 32 * 1024, 20});
    app.form1.Checkforupdate1.click();
    ASSERT_TRUE(settle());
    const QString folder = t.dir.filePath("chosen");
    ASSERT_TRUE(QDir().mkpath(folder));
    t.dialogs.messageReplies = {ui::DialogResult::No};
    t.dialogs.fileReplies = {folder + "/whatever.sh"};
    int maxSeen = 0, progressSeen = 0;
    // The bar is back at 0 once the download ends, so its highest values are caught on the way;
    // both must reach the full 300 * 1024 = 307200 bytes.
    f.ProgBar.changed.connect([&] {
        maxSeen = std::max(maxSeen, f.ProgBar.maxValue());
        progressSeen = std::max(progressSeen, f.ProgBar.progress());
    });
    f.DownBtn.click();
    ASSERT_EQ(t.dialogs.count(test::ScriptedDialogHost::Shown::What::SaveFile), 1);
    const auto& request = t.dialogs.shown.back().file;
    EXPECT_EQ(request.fileName, "evil.sh");
    EXPECT_EQ(request.filter, "Update files (*.sh)");
    EXPECT_TRUE(app.update.client->busy());
    ASSERT_TRUE(settle());
    EXPECT_EQ(f.DownLbl.caption(), "Download completed.");
    EXPECT_EQ(f.ProgBar.progress(), 0);
    EXPECT_EQ(maxSeen, file.size());
    EXPECT_EQ(progressSeen, file.size());
    QFile saved(folder + "/evil.sh");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), file);
    EXPECT_FALSE(QFile::exists(folder + "/whatever.sh"));
    EXPECT_TRUE(opened.empty()); // saving only: nothing is opened, nothing run
}

// Answering Yes saves into the downloads folder without a save dialog. The file is not made
// executable, and the folder is what gets opened, so running the download is left to the person.
TEST_F(WebUpdateTest, InstallSavesIntoTheDownloadsFolderAndOpensIt) {
    server.set("/u.htm", {200, pageOf("5.0", "Tiravox.AppImage")});
    server.set("/file", {200, "binary"});
    app.folders.DownloadDir = t.dir.filePath("Downloads");
    ASSERT_TRUE(QDir().mkpath(app.folders.DownloadDir));
    app.form1.Checkforupdate1.click();
    ASSERT_TRUE(settle());
    t.dialogs.messageReplies = {ui::DialogResult::Yes};
    f.DownBtn.click();
    ASSERT_TRUE(settle());
    EXPECT_EQ(t.dialogs.count(test::ScriptedDialogHost::Shown::What::SaveFile), 0);
    EXPECT_EQ(f.DownLbl.caption(), "Download completed.");
    const QString saved = app.folders.DownloadDir + "/Tiravox.AppImage";
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(QFileInfo(saved).isExecutable());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(app.folders.DownloadDir)); // the folder, not the file
}

// There are two ways out: Cancel at the first question, which never reaches the save dialog, and
// No followed by a dismissed save dialog. After both, the server must not have seen a single
// request for the file.
TEST_F(WebUpdateTest, CancelledQuestionsDownloadNothing) {
    server.set("/u.htm", {200, pageOf("5.0", "t.bin")});
    server.set("/file", {200, "data"});
    app.form1.Checkforupdate1.click();
    ASSERT_TRUE(settle());
    t.dialogs.messageReplies = {ui::DialogResult::Cancel};
    f.DownBtn.click();
    EXPECT_EQ(t.dialogs.count(test::ScriptedDialogHost::Shown::What::SaveFile), 0);
    t.dialogs.messageReplies = {ui::DialogResult::No};
    t.dialogs.fileReplies = {std::nullopt};
    f.DownBtn.click();
    EXPECT_FALSE(app.update.client->busy());
    settle();
    const auto asked = server.requests();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), QStringLiteral("/file")), 0);
}

// Each attempt needs two answers: No chooses saving over installing, and the second one answers
// the question about replacing the file. That question is settled before any transfer starts, so a
// refusal leaves the client idle right after the click.
TEST_F(WebUpdateTest, ExistingFileIsReplacedOnlyAfterConfirmation) {
    server.set("/u.htm", {200, pageOf("5.0", "t.bin")});
    server.set("/file", {200, "new"});
    app.form1.Checkforupdate1.click();
    ASSERT_TRUE(settle());
    const QString path = t.dir.filePath("t.bin");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closing writes the buffered text to disk before the program looks at the file, and lets the
    // same object be opened again for reading.
    old.close();
    t.dialogs.messageReplies = {ui::DialogResult::No, ui::DialogResult::No};
    t.dialogs.fileReplies = {path};
    f.DownBtn.click();
    EXPECT_FALSE(app.update.client->busy());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    old.close();
    t.dialogs.messageReplies = {ui::DialogResult::No, ui::DialogResult::Yes};
    t.dialogs.fileReplies = {path};
    f.DownBtn.click();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "new");
}

// A page that proposes a hidden name or a path, in a home without a downloads folder: the name is
// reduced to a plain, visible one, the home folder is only proposed in the save dialog, and a file
// already there is replaced only on Yes, never on Return. The dotfiles stay byte-identical.
TEST_F(WebUpdateTest, AProposedNameNeverReachesADotfileInTheHomeFolder) {
    const QString home = t.dir.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    // Declared before HOME is changed, so the destructor puts the old value back even when a
    // failed ASSERT leaves the test early.
    struct RestoreHome {
        QByteArray value = qgetenv("HOME");
        ~RestoreHome() { qputenv("HOME", value); }
    } restore;
    qputenv("HOME", QFile::encodeName(home));
    const QByteArray mine = "# the person's own shell settings\n";
    for (const char* dotfile : {".bashrc", ".profile"}) {
        // Inside this loop f is the file, not the window of the fixture.
        QFile f(home + "/" + dotfile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mine);
    }
    app.folders.DownloadDir = home; // what the folders give where ~/Downloads is missing
    // Folders and leading dots go, also when they are percent-encoded: "%2E%2E%2F.bashrc" reads as
    // "../.bashrc" and becomes "bashrc". With an empty client name the name comes from the
    // download address, where "..%2F..%2F.profile" becomes "profile". With the home folder as
    // download folder, Yes must lead to the save dialog just as No does.
    const struct {
        const char* clientName;
        const char* download;
        ui::DialogResult install;
        const char* proposed;
    } cases[] = {
        {".bashrc", "/file", ui::DialogResult::Yes, "bashrc"},
        {".bashrc", "/file", ui::DialogResult::No, "bashrc"},
        {"../../.profile", "/file", ui::DialogResult::Yes, "profile"},
        {"%2E%2E%2F.bashrc", "/file", ui::DialogResult::No, "bashrc"},
        {"", "/dl/..%2F..%2F.profile", ui::DialogResult::Yes, "profile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clientName + std::string(" ") + c.download);
        server.set("/u.htm", {200, pageOf("5.0", c.clientName, c.download)});
        server.set(c.download, {200, "echo the server's 29 bytes..\n"});
        app.form1.Checkforupdate1.click();
        ASSERT_TRUE(settle());
        const QString target = home + "/" + c.proposed;
        t.dialogs.shown.clear();
        t.dialogs.messageReplies = {c.install};
        t.dialogs.fileReplies = {target}; // the person takes what the dialog proposes
        f.DownBtn.click();
        ASSERT_TRUE(settle());
        ASSERT_EQ(t.dialogs.count(test::ScriptedDialogHost::Shown::What::SaveFile), 1);
        // Searched for by kind, since the install question is shown ahead of the save dialog.
        const auto saveShown = std::find_if(t.dialogs.shown.begin(), t.dialogs.shown.end(), [](const auto& s) {
            return s.what == test::ScriptedDialogHost::Shown::What::SaveFile;
        });
        EXPECT_EQ(saveShown->file.fileName, c.proposed);
        EXPECT_EQ(saveShown->file.folder, home);
        EXPECT_EQ(contentOf(target), "echo the server's 29 bytes..\n");

        // Again, onto the file now there: Return in the question keeps it.
        server.set(c.download, {200, "replaced"});
        t.dialogs.shown.clear();
        // The single answer is used up by the install question. The one about replacing the file
        // gets none, which stands for pressing Return and so takes the default, No.
        t.dialogs.messageReplies = {c.install};
        t.dialogs.fileReplies = {target};
        f.DownBtn.click();
        ASSERT_TRUE(settle());
        ASSERT_EQ(t.dialogs.shown.back().what, test::ScriptedDialogHost::Shown::What::Message);
        EXPECT_TRUE(t.dialogs.shown.back().text.contains("already exists"));
        EXPECT_EQ(t.dialogs.shown.back().buttons, ui::MessageButtons::YesNoDefaultNo);
        EXPECT_EQ(contentOf(target), "echo the server's 29 bytes..\n");
        // Several cases propose the same name, so the file must go before the next round, whose
        // first download expects a free name.
        EXPECT_TRUE(QFile::remove(target));

        EXPECT_EQ(contentOf(home + "/.bashrc"), mine);
        EXPECT_EQ(contentOf(home + "/.profile"), mine);
    }
    // Hidden files are listed too, so a partial download left under a dotted name would also show
    // up.
    EXPECT_EQ(QDir(home).entryList(QDir::Files | QDir::Hidden), (QStringList{".bashrc", ".profile"}));
}

// The listing covers the whole target folder and not just "t.bin", so a partial file under some
// other name would fail the test as well.
TEST_F(WebUpdateTest, DownloadCutShortIsReportedAndLeavesNoFile) {
    server.set("/u.htm", {200, pageOf("5.0", "t.bin")});
    server.set("/file", {200, QByteArray(50000, 'x'), {}, 1000});
    app.form1.Checkforupdate1.click();
    ASSERT_TRUE(settle());
    t.dialogs.messageReplies = {ui::DialogResult::No};
    t.dialogs.fileReplies = {t.dir.filePath("t.bin")};
    f.DownBtn.click();
    ASSERT_TRUE(settle());
    EXPECT_NE(f.DownLbl.caption(), "Download completed.");
    EXPECT_FALSE(f.StatLbl.caption().isEmpty());
    EXPECT_TRUE(QDir(t.dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(WebUpdateTest, ShutDownStopsARunningDownload) {
    server.set("/u.htm", {200, pageOf("5.0", "t.bin")});
    server.set("/file", {200, QByteArray(2000000, 'x'), {}, -1, 8192, 50});
    app.form1.Checkforupdate1.click();
    ASSERT_TRUE(settle());
    t.dialogs.messageReplies = {ui::DialogResult::No};
    t.dialogs.fileReplies = {t.dir.filePath("t.bin")};
    f.DownBtn.click();
    // The cancel has to meet a running transfer, otherwise the checks below would pass without
    // proving anything.
    ASSERT_TRUE(app.update.client->busy());
    // No events are pumped after this call, so the transfer must be stopped and its partial file
    // removed by the time it returns.
    CancelWebUpdate(app);
    EXPECT_FALSE(app.update.client->busy());
    EXPECT_TRUE(QDir(t.dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
} // namespace tv
