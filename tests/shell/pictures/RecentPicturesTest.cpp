#include "shell/pictures/RecentPictures.h"
#include "engine/pictures/PictureReading.h"
#include "platform/io/IniFile.h"
#include "shell/pictures/SourcePicture.h"
#include "tests/shell/pictures/PictureFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <gtest/gtest.h>

using namespace tv;
using tv::test::PictureFixture;

namespace {

struct RecentPictures : ::testing::Test, PictureFixture {
    RecentPictures() { app.flags.FormCreated = true; }

    QStringList makePictures(int n, const QString& prefix = QStringLiteral("p")) {
        QStringList paths;
        for (int i = 1; i <= n; ++i)
            paths.append(picture(QStringLiteral("%1%2.png").arg(prefix).arg(i), 8 + i, 8));
        return paths;
    }
    void writeSection(const QStringList& keysAndPaths) {
        io::IniFile ini(app.folders.settingsFile());
        for (int i = 0; i + 1 < keysAndPaths.size(); i += 2)
            ini.writeString(QStringLiteral("Files"), keysAndPaths[i], keysAndPaths[i + 1]);
        ASSERT_TRUE(ini.save());
    }
    void listInSettings(const QStringList& paths) {
        QStringList kv;
        for (int i = 0; i < paths.size(); ++i)
            kv << QStringLiteral("Picture%1").arg(i + 1) << paths[i];
        writeSection(kv);
    }
    QStringList section() const {
        io::IniFile ini(app.folders.settingsFile());
        QStringList out;
        for (const QString& key : ini.keys(QStringLiteral("Files")))
            out.append(key + QLatin1Char('=') + ini.readString(QStringLiteral("Files"), key));
        return out;
    }
    static QStringList asSection(const QStringList& paths) {
        QStringList out;
        for (int i = 0; i < paths.size(); ++i)
            out.append(QStringLiteral("Picture%1=").arg(i + 1) + paths[i]);
        return out;
    }
    QStringList captions() const {
        QStringList out;
        const ui::MenuItem& menu = app.form1.LoadSourceMenu;
        for (int i = 0; i < menu.count(); ++i)
            out.append(menu.item(i).caption());
        return out;
    }
    int checked() const {
        const ui::MenuItem& menu = app.form1.LoadSourceMenu;
        for (int i = 0; i < menu.count(); ++i)
            if (menu.item(i).checked()) return i;
        return -1;
    }
    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void addNew(const QString& path) {
        dialogs.fileReplies.push_back(path);
        AddNewPicture(app);
    }
};

} // namespace

TEST_F(RecentPictures, StartListsTheExistingFilesInOrder) {
    QStringList p = makePictures(3);
    listInSettings(p);
    LoadRecentPictures(app);
    EXPECT_EQ(app.pictures.RecentPictures, p);
    EXPECT_EQ(captions(), (QStringList{"1.  p1.png", "2.  p2.png", "3.  p3.png"}));
    EXPECT_EQ(checked(), 0);
    EXPECT_EQ(app.shell.SourceFileName, p[0]);
    EXPECT_EQ(app.pictures.RecentIndex, 1);
    EXPECT_TRUE(app.form1.LoadSourceMenu.item(1).radioItem());
}

TEST_F(RecentPictures, FilesGoneBetweenRunsAndStaleKeysAreDropped) {
    QStringList p = makePictures(3);
    // An older, longer list left Picture5 behind; p2 has been deleted since.
    writeSection({"Picture1", p[0], "Picture2", p[1], "Picture3", p[2], "Picture5", p[0], "Picture6",
                  dir.filePath("gone.png")});
    QFile::remove(p[1]);
    LoadRecentPictures(app);
    EXPECT_EQ(app.pictures.RecentPictures, (QStringList{p[0], p[2]}));
    EXPECT_EQ(section(), (QStringList{"Picture1=" + p[0], "Picture3=" + p[2]})); // keys keep their numbers

    // Choosing an entry rewrites the section from scratch: no picture is listed twice.
    LoadExistingPicture(app, app.form1.LoadSourceMenu.item(1));
    EXPECT_EQ(section(), asSection({p[2], p[0]}));
}

TEST_F(RecentPictures, EmptySectionListsTheBuiltInStartPicture) {
    LoadRecentPictures(app);
    ASSERT_EQ(app.pictures.RecentPictures.size(), 1);
    const QString builtin = app.pictures.RecentPictures[0];
    EXPECT_EQ(builtin, app.folders.TempDir + "/Tiravox_E.jpg");
    EXPECT_TRUE(QFileInfo(builtin).isFile());
    EXPECT_TRUE(app.form1.EmergencyImg.isEmpty()); // written, not held
    EXPECT_EQ(captions(), QStringList{"1.  Tiravox_E.jpg"});
    ASSERT_TRUE(LoadPicture(app));
    EXPECT_GT(app.bitmaps.SourceBmp.width(), 100);
    EXPECT_TRUE(section().isEmpty());

    const QString first = picture("first.png", 10, 10);
    addNew(first);
    EXPECT_EQ(app.pictures.RecentPictures, QStringList{first});
    EXPECT_EQ(captions(), QStringList{" 1.  first.png"});
    EXPECT_EQ(section(), asSection({first}));
    EXPECT_EQ(app.form1.caption(), QStringLiteral("Tiravox 4.1 - first.png"));
    EXPECT_EQ(app.bitmaps.SourceBmp.width(), 10);
}

TEST_F(RecentPictures, NinthPictureDropsTheOldest) {
    QStringList p = makePictures(8);
    listInSettings(p);
    LoadRecentPictures(app);
    const QString ninth = picture("ninth.png", 30, 10);
    addNew(ninth);
    QStringList expected = QStringList{ninth} + p.mid(0, 7);
    EXPECT_EQ(app.pictures.RecentPictures, expected);
    EXPECT_EQ(section(), asSection(expected));
    EXPECT_EQ(captions().size(), 8);
    // Loading the new entry moves it to the top again, which writes the captions without padding.
    EXPECT_EQ(captions()[0], QStringLiteral("1.  ninth.png"));
    EXPECT_EQ(captions()[7], QStringLiteral("8.  p7.png"));
    EXPECT_EQ(checked(), 0);
    EXPECT_EQ(app.shell.SourceFileName, ninth);
    EXPECT_EQ(app.bitmaps.SourceBmp.width(), 30);
}

TEST_F(RecentPictures, ChosenEntryMovesToTheTop) {
    QStringList p = makePictures(8);
    listInSettings(p);
    LoadRecentPictures(app);
    app.form1.LoadSourceMenu.item(4).click();
    QStringList expected{p[4], p[0], p[1], p[2], p[3], p[5], p[6], p[7]};
    EXPECT_EQ(app.pictures.RecentPictures, expected);
    EXPECT_EQ(section(), asSection(expected));
    EXPECT_EQ(captions()[0], QStringLiteral("1.  p5.png"));
    EXPECT_EQ(captions()[4], QStringLiteral("5.  p4.png"));
    EXPECT_EQ(captions()[5], QStringLiteral("6.  p6.png"));
    EXPECT_EQ(checked(), 0);
    EXPECT_EQ(app.pictures.RecentIndex, 1);
    EXPECT_EQ(app.shell.SourceFileName, p[4]);
    EXPECT_EQ(app.bitmaps.SourceBmp.width(), 13);
    EXPECT_EQ(app.form1.caption(), QStringLiteral("Tiravox 4.1 - p5.png"));

    // Opening a listed picture again from the dialog is the same as choosing it.
    addNew(p[7]);
    EXPECT_EQ(app.pictures.RecentPictures[0], p[7]);
    EXPECT_EQ(app.pictures.RecentPictures.size(), 8);
    EXPECT_EQ(app.pictures.RecentPictures.count(p[7]), 1);
}

TEST_F(RecentPictures, AListedFileThatHasGoneIsReportedAndKeepsItsPlace) {
    QStringList p = makePictures(3);
    listInSettings(p);
    LoadRecentPictures(app);
    app.form1.LoadSourceMenu.item(0).click();
    ASSERT_EQ(app.bitmaps.SourceBmp.width(), 9);
    const QStringList before = section();
    QFile::remove(p[2]);

    app.form1.LoadSourceMenu.item(2).click();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(app.pictures.RecentPictures, p);
    EXPECT_EQ(section(), before);
    EXPECT_EQ(checked(), 0);
    EXPECT_EQ(app.shell.SourceFileName, p[0]);
    EXPECT_EQ(app.bitmaps.SourceBmp.width(), 9);
    EXPECT_EQ(app.form1.caption(), QStringLiteral("Tiravox 4.1 - p1.png"));
    EXPECT_FALSE(app.flags.Busy);
}

TEST_F(RecentPictures, AnUnreadableNewPictureTakesNoPlace) {
    QStringList p = makePictures(2);
    listInSettings(p);
    LoadRecentPictures(app);
    app.form1.LoadSourceMenu.item(0).click();
    addNew(bytes("broken.jpg", "\xFF\xD8\xFF garbage"));
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(app.pictures.RecentPictures, p);
    EXPECT_EQ(section(), asSection(p));
    EXPECT_EQ(checked(), 0);
    EXPECT_EQ(app.shell.SourceFileName, p[0]);

    dialogs.shown.clear();
    AddNewPicture(app); // cancelled
    EXPECT_EQ(app.pictures.RecentPictures, p);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(RecentPictures, NewSourcePictureStartsOnTheDesktop) {
    LoadRecentPictures(app);
    app.shell.OpenPictureFolder = QStringLiteral("/elsewhere");
    LoadNewPicture(app);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().file.folder, app.folders.DesktopDir);
    EXPECT_TRUE(dialogs.shown.back().file.filter.contains(QLatin1String("PDF document (*.pdf)")));
}

TEST_F(RecentPictures, ChoosingAPictureEndsTheTextSource) {
    QStringList p = makePictures(2);
    listInSettings(p);
    LoadRecentPictures(app);
    app.form1.Edit1.setText(QStringLiteral("Text"));
    app.flags.TextSource = true;
    app.form1.UseText.setChecked(true); // no handlers wired here: only the state
    app.form1.LoadSourceMenu.item(1).click();
    EXPECT_FALSE(app.flags.TextSource);
    EXPECT_FALSE(app.form1.UseText.checked());
    EXPECT_EQ(app.bitmaps.SourceBmp.width(), 10);
}

// A file that freezes or kills the decoder must not become the picture of every later start:
// the settings name it only once it has loaded.
TEST_F(RecentPictures, ANewPictureEntersTheSettingsOnlyOnceItHasLoaded) {
    QStringList p = makePictures(2);
    listInSettings(p);
    LoadRecentPictures(app);
    const QString slow = noisePicture("slow.png");
    QStringList duringLoad;
    onPump = [&] {
        if (duringLoad.isEmpty()) duringLoad = section();
    };
    addNew(slow);
    onPump = nullptr;
    EXPECT_EQ(duringLoad, asSection(p));
    EXPECT_EQ(section(), asSection(QStringList{slow} + p));
    EXPECT_EQ(app.shell.SourceFileName, slow);
}

TEST_F(RecentPictures, ACancelledNewPictureTakesNoPlace) {
    QStringList p = makePictures(2);
    listInSettings(p);
    LoadRecentPictures(app);
    app.form1.LoadSourceMenu.item(0).click();
    onPump = [this] { app.pictures.CancelLoad = true; };
    addNew(noisePicture("slow.png"));
    onPump = nullptr;
    EXPECT_EQ(app.pictures.RecentPictures, p);
    EXPECT_EQ(section(), asSection(p));
    EXPECT_EQ(checked(), 0);
    EXPECT_TRUE(dialogs.messages().empty());
}

// The start picture's name stands in the settings while it loads; when a start ends during its
// load (killed, crashed), no later start loads it again until it is opened by hand, and each says so.
TEST_F(RecentPictures, AStartPictureThatDidNotFinishLoadingIsNotLoadedAgain) {
    app.flags.FormCreated = false;
    QStringList p = makePictures(2);
    listInSettings(p);
    const QString slow = noisePicture("slow.png");

    LoadRecentPictures(app);
    QString markedDuringLoad;
    onPump = [&] {
        if (markedDuringLoad.isEmpty())
            markedDuringLoad = io::IniFile(app.folders.settingsFile()).readString("Files", kLoadingKey);
    };
    app.shell.SourceFileName = slow;
    LoadStartPicture(app);
    onPump = nullptr;
    EXPECT_EQ(markedDuringLoad, slow);
    EXPECT_FALSE(io::IniFile(app.folders.settingsFile()).valueExists("Files", kLoadingKey));
    EXPECT_EQ(app.bitmaps.SourceBmp.width(), 1500);
    EXPECT_TRUE(dialogs.messages().empty());

    // The last run was killed while it loaded p[0].
    writeSection({kLoadingKey, p[0]});
    LoadRecentPictures(app);
    ASSERT_EQ(app.shell.SourceFileName, p[0]);
    LoadStartPicture(app);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].contains(QFileInfo(p[0]).fileName()));
    EXPECT_EQ(app.shell.SourceFileName, app.pictures.BuiltinPicture);
    EXPECT_TRUE(app.flags.PictureLoaded);
    EXPECT_EQ(checked(), -1);
    EXPECT_EQ(app.pictures.RecentPictures, p); // still offered, to open by hand
    EXPECT_EQ(io::IniFile(app.folders.settingsFile()).readString("Files", kLoadingKey), p[0]);

    // Nor does the start after that wait for it.
    dialogs.shown.clear();
    LoadRecentPictures(app);
    LoadStartPicture(app);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(app.shell.SourceFileName, app.pictures.BuiltinPicture);
}

// A start picture whose load was cancelled, failed or ran out of time keeps its mark, so the next
// start does not wait for it again but says so; opening it by hand makes it the start picture
// again. While it loads, the splash says that Esc skips it.
TEST_F(RecentPictures, AStartPictureThatWasCancelledFailedOrTimedOutIsNotLoadedAtTheNextStart) {
    app.flags.FormCreated = false;
    static const int kUsualLimit = PictureState().ReadTimeLimitMs;
    const struct {
        const char* name;
        QString file;
        std::function<void(App&)> duringLoad;
        int timeLimitMs;
        std::size_t messagesAtLoad;
    } cases[] = {
        {"cancelled", noisePicture("cancelled.png"), [](App& a) { a.pictures.CancelLoad = true; }, kUsualLimit, 0},
        {"failed", bytes("damaged.png", QByteArray("\x89PNG\r\n\x1a\nrubbish", 15)), nullptr, kUsualLimit, 1},
        // The limit is taken as the read starts; the built-in picture after it has the usual one.
        {"out of time", noisePicture("slow.png"), [](App& a) {
             if (a.pictures.Loading) a.pictures.ReadTimeLimitMs = kUsualLimit;
         },
         1, 1},
    };
    const QString other = picture("other.png", 12, 8);
    for (const auto& c : cases) {
        dialogs.shown.clear();
        listInSettings({c.file, other});
        LoadRecentPictures(app);
        ASSERT_EQ(app.shell.SourceFileName, c.file) << c.name;
        app.pictures.ReadTimeLimitMs = c.timeLimitMs;
        app.splash.show();
        QString splashDuringLoad;
        onPump = [&] {
            if (splashDuringLoad.isEmpty()) splashDuringLoad = app.splash.Label1.caption();
            if (c.duringLoad) c.duringLoad(app);
        };
        LoadStartPicture(app);
        onPump = nullptr;
        app.splash.hide();
        app.pictures.ReadTimeLimitMs = kUsualLimit;
        EXPECT_TRUE(splashDuringLoad.contains("Esc skips the start picture")) << c.name;
        EXPECT_FALSE(app.splash.Label1.caption().contains("Esc")) << c.name;
        EXPECT_EQ(app.shell.SourceFileName, app.pictures.BuiltinPicture) << c.name; // something to show
        EXPECT_EQ(dialogs.messages().size(), c.messagesAtLoad) << c.name;
        EXPECT_EQ(io::IniFile(app.folders.settingsFile()).readString("Files", kLoadingKey), c.file) << c.name;

        // The next start says so and shows the built-in picture without waiting for this one.
        dialogs.shown.clear();
        LoadRecentPictures(app);
        ASSERT_EQ(app.shell.SourceFileName, c.file) << c.name;
        LoadStartPicture(app);
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.name;
        EXPECT_TRUE(dialogs.messages()[0].contains(QFileInfo(c.file).fileName())) << c.name;
        EXPECT_EQ(app.shell.SourceFileName, app.pictures.BuiltinPicture) << c.name;
        EXPECT_EQ(app.pictures.RecentPictures, QStringList({c.file, other})) << c.name;
        EXPECT_EQ(io::IniFile(app.folders.settingsFile()).readString("Files", kLoadingKey), c.file) << c.name;
    }

    // Opened by hand once it loads, it is the start picture again.
    const QString file = noisePicture("by-hand.png", 30, 20);
    listInSettings({file, other});
    LoadRecentPictures(app);
    onPump = [this] { app.pictures.CancelLoad = true; };
    LoadStartPicture(app);
    onPump = nullptr;
    ASSERT_EQ(io::IniFile(app.folders.settingsFile()).readString("Files", kLoadingKey), file);
    app.flags.FormCreated = true;
    app.form1.LoadSourceMenu.item(0).click();
    EXPECT_EQ(app.shell.SourceFileName, file);
    EXPECT_FALSE(io::IniFile(app.folders.settingsFile()).valueExists("Files", kLoadingKey));
}

// The built-in start picture is this run's own file: it is decoded without starting the reading
// process (a time limit that no process start could meet still loads it), into the pixels that
// process gives for the same file elsewhere.
TEST_F(RecentPictures, TheBuiltInStartPictureLoadsWithoutTheReadingProcess) {
    app.flags.FormCreated = false;
    LoadRecentPictures(app);
    const QString builtin = app.pictures.BuiltinPicture;
    ASSERT_FALSE(builtin.isEmpty());
    ASSERT_EQ(app.shell.SourceFileName, builtin);
    const QString copy = dir.filePath(QStringLiteral("copy-of-start.jpg"));
    ASSERT_TRUE(QFile::copy(builtin, copy));
    const PictureFileRead throughProcess = ReadPictureFile(app, copy);
    ASSERT_FALSE(throughProcess.image.isNull()) << throughProcess.error.toStdString();

    const int usualLimit = app.pictures.ReadTimeLimitMs;
    app.pictures.ReadTimeLimitMs = 1;
    const PictureFileRead direct = ReadPictureFile(app, builtin);
    EXPECT_FALSE(ReadPictureFile(app, copy).error.isEmpty()); // the limit does stop the process
    LoadStartPicture(app);
    app.pictures.ReadTimeLimitMs = usualLimit;
    EXPECT_EQ(direct.image, throughProcess.image) << direct.error.toStdString();
    EXPECT_EQ(direct.image.format(), throughProcess.image.format());
    EXPECT_TRUE(app.flags.PictureLoaded);
    EXPECT_TRUE(dialogs.messages().empty());
}

// A start without a picture of the person's own shows the stored start picture and leaves the
// settings file as it was: the built-in picture is never skipped, so its load is not marked. A
// mark that a picture gone from the list left behind is still cleared.
TEST_F(RecentPictures, AStartWithTheBuiltInPictureWritesTheSettingsFileOnlyToClearAnOldMark) {
    app.flags.FormCreated = false;
    const QString gone = dir.filePath(QStringLiteral("gone.png"));
    const struct {
        const char* name;
        QStringList section; // empty: no settings file
        bool fileAfter;
        QStringList sectionAfter;
    } cases[] = {
        {"no settings file", {}, false, {}},
        {"no mark", {"Picture1", gone}, true, {}},
        {"a mark of a picture gone since", {"Picture1", gone, kLoadingKey, gone}, true, {}},
    };
    QResource stored(QStringLiteral(":/builtin/StartPicture.jpg"));
    ASSERT_GT(stored.size(), 0);
    for (const auto& c : cases) {
        QFile::remove(app.folders.settingsFile());
        if (!c.section.isEmpty()) writeSection(c.section);
        LoadRecentPictures(app);
        const QByteArray before = c.section.isEmpty() ? QByteArray() : fileBytes(app.folders.settingsFile());
        ASSERT_EQ(app.shell.SourceFileName, app.pictures.BuiltinPicture) << c.name;
        LoadStartPicture(app);
        EXPECT_TRUE(app.flags.PictureLoaded) << c.name;
        EXPECT_EQ(app.bitmaps.SourceBmp.width(), 800) << c.name;
        EXPECT_EQ(fileBytes(app.pictures.BuiltinPicture), stored.uncompressedData()) << c.name;
        EXPECT_EQ(QFileInfo::exists(app.folders.settingsFile()), c.fileAfter) << c.name;
        EXPECT_EQ(section(), c.sectionAfter) << c.name;
        if (!before.isEmpty() && !c.section.contains(kLoadingKey)) {
            EXPECT_EQ(fileBytes(app.folders.settingsFile()), before) << c.name;
        }
        EXPECT_TRUE(dialogs.messages().empty()) << c.name;
    }
}
