// Outside files are read only when they are regular files of a bounded size, and every save
// leaves the old file whole when it fails.
#include "platform/io/SafeFiles.h"
#include "platform/graphics/vectormap/VectorMapFile.h"
#include "platform/io/FileHelpers.h"
#include "platform/io/IniFile.h"
#include "platform/io/PictureFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "tests/support/EndedRun.h"
#include "tests/support/SmallFileSystem.h"

#include <functional>
#include <sys/stat.h>

namespace tv::io {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(ReadRegularFile, OutcomesByKindOfPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("a.ini"), fifo = dir.filePath("pipe"), big = dir.filePath("big");
    writeBytes(file, "[A]\r\nb=1\r\n");
    writeBytes(big, QByteArray(101, 'x'));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        ReadOutcome outcome;
    } cases[] = {
        {file, ReadOutcome::Read},
        {dir.filePath("missing"), ReadOutcome::Missing},
        {dir.filePath("missing/deeper"), ReadOutcome::Missing},
        {dir.path(), ReadOutcome::NotRegular},
        {fifo, ReadOutcome::NotRegular}, // never opened, so nothing blocks
        {big, ReadOutcome::TooLarge},
        {QString(), ReadOutcome::Missing},
    };
    for (const auto& c : cases) {
        const FileRead r = ReadRegularFile(c.path, 100);
        EXPECT_EQ(r.outcome, c.outcome) << c.path.toStdString();
        EXPECT_EQ(r.error.isEmpty(), c.outcome == ReadOutcome::Read) << c.path.toStdString();
    }
    EXPECT_EQ(ReadRegularFile(file, 100).bytes, QByteArray("[A]\r\nb=1\r\n"));
    EXPECT_EQ(ReadRegularFile(big, 101).outcome, ReadOutcome::Read);
}

TEST(IniFileOfAnUnreadableFile, IsNeverSavedOverIt) {
    QTemporaryDir dir;
    const QString big = dir.filePath("Tiravox.ini");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Files]\r\nPicture1=/a.jpg\r\n");
        ASSERT_TRUE(f.resize(IniFile::kMaxFileSize + 1));
    }
    const QByteArray before = bytesOf(big);
    IniFile ini(big);
    EXPECT_TRUE(ini.unreadable());
    EXPECT_EQ(ini.readOutcome(), ReadOutcome::TooLarge);
    ini.writeInteger("Settings", "Pen width", 3);
    QString error;
    EXPECT_FALSE(ini.save(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bytesOf(big), before);
    // Saving under another name is a new file and works.
    EXPECT_TRUE(ini.saveAs(dir.filePath("Copy.ini")));
    EXPECT_EQ(IniFile(dir.filePath("Copy.ini")).readInteger("Settings", "Pen width"), 3);
}

TEST(PictureFitsMemory, DeclaredSizeAndCopiesAgainstTheMemoryAvailable) {
    const std::uint64_t mb = 1024 * 1024;
    QString why;
    const std::uint64_t need = 1000 * 1000 * kPictureLoadBytesPerPixel; // what a load takes a pixel
    EXPECT_TRUE(PictureFitsMemory(QSize(1000, 1000), need, &why));
    EXPECT_FALSE(PictureFitsMemory(QSize(1000, 1000), need - mb, &why));
    EXPECT_TRUE(why.contains("1000 x 1000")) << why.toStdString();
    EXPECT_TRUE(why.contains(QString::number((need + mb - 1) / mb) + " MB")) << why.toStdString();
    EXPECT_TRUE(why.contains(QString::number((need - mb) / mb) + " MB")) << why.toStdString();
    EXPECT_TRUE(PictureFitsMemory(QSize(), 1, &why));             // no declared size: the decoder's limit
    EXPECT_TRUE(PictureFitsMemory(QSize(50000, 50000), 0, &why)); // memory unknown
}

TEST(ReadPicture, ABombIsRefusedBeforeItIsDecoded) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bomb.png");
    {
        QImage bomb(16000, 16000, QImage::Format_Mono); // a small file, 3 GB once loaded
        bomb.fill(0);
        ASSERT_TRUE(bomb.save(path));
    }
    EXPECT_LT(QFileInfo(path).size(), 2 * 1024 * 1024);
    QString error;
    const QImage image = readPicture(path, &error, std::uint64_t(2) * 1024 * 1024 * 1024);
    EXPECT_TRUE(image.isNull());
    EXPECT_TRUE(error.contains("16000 x 16000")) << error.toStdString();
}

// Found by fuzzing: a 33-byte GIF whose frame lies far below its declared 4608 x 0 screen made the
// decoder allocate some 345 MB, past the memory check of the declared size.
TEST(ReadPicture, FrameOutsideItsDeclaredScreenStaysWithinTheMemory) {
    QTemporaryDir dir;
    const QString path = dir.filePath("frame.gif");
    writeBytes(path, QByteArray::fromBase64("R0lGODlhABIAAPAA//8AAAAAISwAAElJKgAEAAIEhI87"));
    QString error;
    const QImage image = readPicture(path, &error, std::uint64_t(256) * 1024 * 1024);
    EXPECT_LE(qint64(image.sizeInBytes()), qint64(256) * 1024 * 1024 / kPictureDecodeShare);
    EXPECT_EQ(image.isNull(), !error.isEmpty());
}

// Found by fuzzing: a 357-byte PNG declaring a 1.1 GB text chunk made libpng zero-fill 1.1 GB
// before it found the file's end. A chunk longer than the rest of the file refuses the file.
TEST(ReadPicture, PngChunkRunningPastTheFileIsRefusedUnread) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.setText("Title", "tiles"); // written as a text chunk of its true length
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "png"));
    }
    const QByteArray huge = QByteArray::fromHex("44444444") + "tEXt" + "Title" + '\0' + "abc";
    const int iend = png.size() - 12, idat = png.indexOf("IDAT") - 4;
    const struct {
        const char* name;
        QByteArray bytes;
        bool refusedUnread;
    } cases[] = {
        {"whole.png", png, false},
        {"text-after-image.png", QByteArray(png).insert(iend, huge), true},
        {"text-before-image.png", QByteArray(png).insert(idat, huge), true},
        {"cut-in-image.png", png.left(idat + 20), true},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        writeBytes(path, c.bytes);
        QString error;
        const QImage image = readPicture(path, &error);
        EXPECT_EQ(image.isNull(), c.refusedUnread) << c.name;
        EXPECT_EQ(error.contains("runs past the end of the file"), c.refusedUnread)
            << c.name << ": " << error.toStdString();
        if (!c.refusedUnread) {
            EXPECT_EQ(image.size(), QSize(40, 30)) << c.name;
        }
    }
}

// A PDF page is drawn at a resolution of our choosing, so its size is known before it is drawn
// and goes through the same memory check as a picture's declared size.
TEST(ReadPicture, PdfPageIsCheckedAgainstTheMemoryBeforeItIsDrawn) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a4.pdf");
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&writer);
        p.drawText(100, 100, "page");
    }
    const std::uint64_t mb = 1024 * 1024;
    // A4 at 150 dpi: about 1240 x 1755 pixels, with what a load takes for each of them.
    const std::uint64_t need = 1240 * 1755 * kPictureLoadBytesPerPixel;
    QString error;
    const QImage page = readPicture(path, &error, need + mb);
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    EXPECT_NEAR(page.width(), 1240, 1);
    EXPECT_NEAR(page.height(), 1754, 1);
    EXPECT_TRUE(readPicture(path, &error, need - 2 * mb).isNull());
    // The size checked is the page's as drawn, give or take the rounding of a pixel.
    const QRegularExpressionMatch named = QRegularExpression("(\\d+) x (\\d+) pixels").match(error);
    ASSERT_TRUE(named.hasMatch()) << error.toStdString();
    EXPECT_NEAR(named.captured(1).toInt(), page.width(), 1);
    EXPECT_NEAR(named.captured(2).toInt(), page.height(), 1);
}

TEST(ReadPicture, PipeIsNeverOpened) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("picture.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString error;
    EXPECT_TRUE(readPicture(fifo, &error).isNull());
    EXPECT_EQ(error, "not a regular file");
}

// The writers of the io layer, each with a file of the size it really writes, on a full disk and
// in a read-only folder: the save fails with the system's reason, the old file stays
// byte-identical and no temporary is left behind.
struct Writer {
    const char* name;
    const char* file;
    std::function<bool(const QString& path, QString* error)> save;
};

QImage patterned(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, (x * y) % 256, y % 256)); // does not compress away
    return picture;
}

std::vector<Writer> writers(const QString& copySource) {
    return {
        {"settings-sized ini file (1.4 kB)", "Tiravox.ini",
         [](const QString& path, QString* error) {
             IniFile ini(path);
             for (int k = 0; k < 60; ++k)
                 ini.writeString("Settings", QStringLiteral("Key%1").arg(k), QString(12, 'v'));
             return ini.save(error);
         }},
        {"small ini file (0.5 kB)", "mine.spt",
         [](const QString& path, QString* error) {
             IniFile ini(path);
             for (int k = 0; k < 20; ++k) ini.writeInteger("Script", QStringLiteral("Frame%1").arg(k), k * 7);
             return ini.save(error);
         }},
        {"large ini file (200 kB)", "big.ini",
         [](const QString& path, QString* error) {
             IniFile ini(path);
             for (int k = 0; k < 4000; ++k)
                 ini.writeString("Big", QStringLiteral("Key%1").arg(k), QString(40, 'v'));
             return ini.save(error);
         }},
        {"small PNG picture", "line.png",
         [](const QString& path, QString* error) { return writePicture(patterned(24, 16), path, 90, error); }},
        {"large PNG picture", "result.png",
         [](const QString& path, QString* error) { return writePicture(patterned(300, 200), path, 90, error); }},
        {"JPEG picture", "result.jpg",
         [](const QString& path, QString* error) { return writePicture(patterned(300, 200), path, 100, error); }},
        {"a few bytes", "tiny.dat",
         [](const QString& path, QString* error) { return SaveBytesAtomically(path, "12 bytes....", error); }},
        {"vector map (goo undo mesh, 19 kB)", "goomesh_1~.msh",
         [](const QString& path, QString* error) {
             VectorMap map(60, 40);
             return SaveVectorMap(map, path, error);
         }},
        {"copy of a 5 kB file", "copy.spt",
         [copySource](const QString& path, QString* error) {
             return FileHelpers::copyFile(copySource, path, true, error);
         }},
    };
}

enum class Trouble { FullDisk, ReadOnlyFolder };

TEST(SaveOnASmallDisk, EveryWriterLeavesTheOldFileWholeAndSaysWhy) {
    const QByteArray copied(5000, 'c');
    QTemporaryDir outside;
    const QString source = outside.filePath("working.spt");
    writeBytes(source, copied);
    const struct {
        Trouble trouble;
        const char* reason;
    } troubles[] = {
        {Trouble::FullDisk, "No space left on device"},
        {Trouble::ReadOnlyFolder, "Read-only file system"},
    };
    for (const auto& t : troubles) {
        test::SmallFileSystem fs;
        if (!fs.mounted()) GTEST_SKIP() << "no right to mount a tmpfs here";
        for (const Writer& w : writers(source)) writeBytes(fs.file(w.file), QByteArray("the old ") + w.name);
        const QStringList before = fs.files();
        if (t.trouble == Trouble::FullDisk)
            ASSERT_TRUE(fs.fillUp());
        else
            ASSERT_TRUE(fs.remountReadOnly());
        for (const Writer& w : writers(source)) {
            const QString path = fs.file(w.file);
            const QByteArray old = bytesOf(path);
            QString error;
            EXPECT_FALSE(w.save(path, &error)) << w.name;
            EXPECT_TRUE(error.contains(t.reason)) << w.name << ": " << error.toStdString();
            EXPECT_EQ(bytesOf(path), old) << w.name;
        }
        EXPECT_EQ(fs.files(), before); // no temporary left behind
        // With room again, the same writers save.
        if (t.trouble == Trouble::ReadOnlyFolder) {
            ASSERT_TRUE(fs.remountWritable());
            for (const Writer& w : writers(source)) {
                QString error;
                EXPECT_TRUE(w.save(fs.file(w.file), &error)) << w.name << ": " << error.toStdString();
            }
            EXPECT_EQ(bytesOf(fs.file("copy.spt")), copied);
            EXPECT_EQ(fs.files(), before);
        }
    }
}

TEST(SaveFileAtomically, ReplacesOnlyAfterAWholeWrite) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    writeBytes(path, "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const struct {
        const char* name;
        std::function<bool(QIODevice&)> write;
        bool saved;
        QByteArray after;
    } cases[] = {
        {"writer fails after writing", [](QIODevice& d) {
             d.write("half");
             return false;
         }, false, "old"},
        {"writer writes nothing", [](QIODevice&) { return true; }, true, ""},
        {"writer writes all", [](QIODevice& d) { return d.write("new text") == 8; }, true, "new text"},
    };
    for (const auto& c : cases) {
        writeBytes(path, "old");
        QString error;
        EXPECT_EQ(SaveFileAtomically(path, c.write, &error), c.saved) << c.name;
        EXPECT_EQ(error.isEmpty(), c.saved) << c.name;
        EXPECT_EQ(bytesOf(path), c.after) << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << c.name; // the old file's mode is kept
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"}) << c.name;
    }
}

// A save killed half-way leaves its temporary beside the target; the next save of that target
// removes the ones whose run has ended, and only those.
TEST(SaveFileAtomically, RemovesTheTemporariesThatEndedRunsLeftOfTheSameTarget) {
    QTemporaryDir dir;
    const QString ended = test::EndedRun().tag();
    io::RunIdentity reused = CurrentRun();
    ++reused.startTicks; // this process id, taken by a later process
    const struct {
        QString name;
        bool removed;
    } entries[] = {
        {".photo.png." + ended + ".1x2y3z.part", true},
        {".photo.png." + reused.tag() + ".abc.part", true},
        {".photo.png.k3j9a2.part", true},                           // named before runs were named
        {".photo.png." + CurrentRun().tag() + ".q1.part", false},   // a save of this run
        {".other.png." + ended + ".1x2y3z.part", false},            // another target
        {".photo.png." + ended + ".not-random!.part", false},       // not a name this program makes
        {"photo.png." + ended + ".1x2y3z.part", false},             // not hidden: not ours
    };
    const auto pictureSave = [](const QString& path) {
        return SaveBytesAtomically(path, "new picture");
    };
    const auto videoWriterSave = [](const QString& path) {
        const QString temporary = CreateTemporaryBeside(path);
        if (temporary.isEmpty()) return false;
        writeBytes(temporary, "new picture");
        return SyncAndRename(temporary, path);
    };
    for (const auto& save : {std::function<bool(const QString&)>(pictureSave), std::function<bool(const QString&)>(videoWriterSave)}) {
        for (const auto& e : entries)
            writeBytes(dir.filePath(e.name), "left behind");
        ASSERT_TRUE(save(dir.filePath("photo.png")));
        EXPECT_EQ(bytesOf(dir.filePath("photo.png")), "new picture");
        for (const auto& e : entries) {
            EXPECT_EQ(!QFile::exists(dir.filePath(e.name)), e.removed) << e.name.toStdString();
            QFile::remove(dir.filePath(e.name));
        }
    }
}

TEST(SaveFileAtomically, LinkIsWrittenThroughOrReplacedAsAsked) {
    QTemporaryDir dir;
    const QString real = dir.filePath("real.ini"), link = dir.filePath("link.ini");
    const struct {
        LinkRule rule;
        QByteArray real;
        bool stillALink;
    } cases[] = {{LinkRule::WriteThrough, "new", true}, {LinkRule::Replace, "old", false}};
    for (const auto& c : cases) {
        QFile::remove(link);
        writeBytes(real, "old");
        ASSERT_TRUE(QFile::link(real, link));
        EXPECT_TRUE(SaveFileAtomically(link, [](QIODevice& d) { return d.write("new") == 3; }, nullptr, c.rule));
        EXPECT_EQ(bytesOf(real), c.real);
        EXPECT_EQ(bytesOf(link), "new");
        EXPECT_EQ(QFileInfo(link).isSymLink(), c.stillALink);
    }
}

TEST(SaveFileAtomically, RefusesWhatIsNotARegularFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, dir.path(), QString()}) {
        QString error;
        EXPECT_FALSE(SaveBytesAtomically(path, "x", &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(QFileInfo(fifo).exists());
}

} // namespace
} // namespace tv::io
