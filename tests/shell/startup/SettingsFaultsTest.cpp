// Settings files that cannot be read, and settings that cannot be saved: nothing the person set
// is lost without a word.
#include "core/App.h"
#include "platform/io/IniFile.h"
#include "shell/startup/ProgramLife.h"
#include "shell/startup/Settings.h"
#include "tests/shell/startup/StartUpFixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tv::test {
namespace {

class SettingsFaultsTest : public StartUpTest {
protected:
    QString asideFile() const { return settingsFile() + QStringLiteral(".bad"); }
    int messagesOfKind(ui::MessageKind kind) {
        int n = 0;
        for (const auto& s : dialogs().shown)
            if (s.what == ScriptedDialogHost::Shown::What::Message && s.kind == kind) ++n;
        return n;
    }
    int warnings() { return messagesOfKind(ui::MessageKind::Warning); }
};

TEST_F(SettingsFaultsTest, TooLargeFileIsMovedAsideToldOnceAndDefaultsRun) {
    ASSERT_TRUE(QDir().mkpath(settingsDir()));
    {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\r\nPen width=7\r\n");
        ASSERT_TRUE(file.resize(70 * 1024 * 1024)); // sparse: quick to make, over the reader's cap
    }
    InitializeFolders(app());
    ReadSettings(app());
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(app().form1.LineSpin.value(), 1); // the default: the file was not read
    EXPECT_EQ(QFileInfo(asideFile()).size(), 70 * 1024 * 1024);

    app().flags.FormCreated = true;
    EXPECT_TRUE(SaveSettings(app()));
    EXPECT_EQ(QFileInfo(asideFile()).size(), 70 * 1024 * 1024); // never overwritten
    EXPECT_LT(QFileInfo(settingsFile()).size(), 10000);         // a fresh one beside it
    EXPECT_EQ(warnings(), 1);
}

TEST_F(SettingsFaultsTest, FifoIsNeverOpenedAndIsMovedAside) {
    ASSERT_TRUE(QDir().mkpath(settingsDir()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600), 0);
    InitializeFolders(app());
    ReadSettings(app()); // would block in open() on a pipe with no writer
    EXPECT_EQ(warnings(), 1);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(asideFile()).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(SettingsFaultsTest, UnreadableFileThatCannotBeMovedIsNeverOverwritten) {
    ASSERT_TRUE(QDir().mkpath(settingsDir()));
    // A folder in the place of the file: it cannot be read, and the rename onto a folder of the
    // same name fails once the aside name is taken by a non-empty folder.
    ASSERT_TRUE(QDir().mkpath(settingsFile()));
    ASSERT_TRUE(QDir().mkpath(asideFile() + QStringLiteral("/taken")));
    InitializeFolders(app());
    ReadSettings(app());
    EXPECT_EQ(warnings(), 1);
    app().flags.FormCreated = true;
    EXPECT_TRUE(SaveSettings(app())); // skipped: told at start-up
    EXPECT_TRUE(QFileInfo(settingsFile()).isDir());
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(messagesOfKind(ui::MessageKind::Error), 0);
}

TEST_F(SettingsFaultsTest, FailedSaveAtCloseIsReported) {
    InitializeFolders(app());
    ReadSettings(app());
    app().flags.FormCreated = true;
    app().folders.SettingsDir = home_.path() + QStringLiteral("/no/such/folder");
    EXPECT_TRUE(FormCloseQuery(app()));
    const std::vector<QString> shown = dialogs().messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Your settings of this session could not be saved")))
        << shown[0].toStdString();
}

QByteArray utf16(const QString& text, bool bigEndian, bool mark) {
    QByteArray bytes;
    if (mark) bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    }
    return bytes;
}

// A settings file that is not text is kept byte for byte as "Tiravox.ini.bad" and the person told;
// it is never read as an empty file and written back with defaults.
TEST_F(SettingsFaultsTest, FileThatIsNotTextIsMovedAsideWhole) {
    const QString text = QStringLiteral("[Settings]\r\nPen width=4\r\n");
    const struct {
        const char* name;
        QByteArray bytes;
        bool readable;
    } cases[] = {
        {"UTF-16 LE without a byte-order mark", utf16(text, false, false), false},
        {"UTF-16 BE without a byte-order mark", utf16(text, true, false), false},
        {"binary with NUL bytes", QByteArray("[Settings]\r\nPen width=4\0\x01\x02\xff", 28), false},
        {"UTF-16 LE with its mark", utf16(text, false, true), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t_ = std::make_unique<TestApp>();
        QFile::remove(asideFile());
        writeSettings(c.bytes);
        InitializeFolders(app());
        ReadSettings(app());
        EXPECT_EQ(app().form1.LineSpin.value(), c.readable ? 4 : 1);
        if (c.readable) {
            EXPECT_EQ(warnings(), 0);
            EXPECT_FALSE(QFileInfo::exists(asideFile()));
            continue;
        }
        ASSERT_EQ(warnings(), 1);
        EXPECT_TRUE(dialogs().messages().back().contains("not a text file"))
            << dialogs().messages().back().toStdString();
        QFile aside(asideFile());
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), c.bytes);
        aside.close();
        app().flags.FormCreated = true;
        EXPECT_TRUE(SaveSettings(app()));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), c.bytes); // never overwritten
        EXPECT_FALSE(readSettings().contains('\0'));
        EXPECT_TRUE(readSettings().contains("Pen width=1")); // a fresh file of defaults beside it
    }
}

TEST_F(SettingsFaultsTest, ReadableFileIsLeftWhereItIs) {
    writeSettings("[Settings]\r\nPen width=4\r\n");
    InitializeFolders(app());
    ReadSettings(app());
    EXPECT_EQ(app().form1.LineSpin.value(), 4);
    EXPECT_FALSE(QFileInfo::exists(asideFile()));
    EXPECT_EQ(warnings(), 0);
}

// A start picture that cannot be read would leave the program with no picture at all.
TEST_F(SettingsFaultsTest, BrokenStartPictureFallsBackToTheBuiltInOne) {
    const QString broken = home_.path() + QStringLiteral("/broken.jpg");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }
    writeSettings(QStringLiteral("[Files]\r\nPicture1=%1\r\n").arg(broken).toUtf8());
    FormCreate(app());
    EXPECT_TRUE(app().flags.PictureLoaded);
    EXPECT_GT(app().bitmaps.SourceBmp.width(), 0);
    EXPECT_EQ(app().shell.SourceFileName, app().pictures.BuiltinPicture);
    EXPECT_EQ(messagesOfKind(ui::MessageKind::Error), 1); // the broken file was named
}

} // namespace
} // namespace tv::test
