// Outside files are read only when they are regular files of a bounded size, and every save
// leaves the old file whole when it fails.
#include "platform/io/SafeFiles.h"
#include "platform/io/IniFile.h"
#include "platform/io/PictureFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/mount.h>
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

// A small tmpfs of our own: full after 64 kB, or mounted read-only. Needs the right to mount
// (CI and the developers' machines run as root); elsewhere the cases are skipped.
class SmallFileSystem : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.filePath("fs");
        ASSERT_TRUE(QDir().mkpath(root_));
        if (::mount("tmpfs", QFile::encodeName(root_).constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "no right to mount a tmpfs here";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) ::umount2(QFile::encodeName(root_).constData(), MNT_DETACH);
    }
    bool remountReadOnly() {
        return ::mount("tmpfs", QFile::encodeName(root_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       "size=64k") == 0;
    }
    void fillUp() {
        QFile filler(root_ + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

    QTemporaryDir dir_;
    QString root_;
    bool mounted_ = false;
};

struct Writer {
    const char* name;
    const char* file;
    std::function<bool(const QString& path, QString* error)> save;
};

std::vector<Writer> writers() {
    QImage picture(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, (x * y) % 256, y % 256)); // does not compress away
    return {
        {"ini file (settings, projects, scripts, presets, geometry)", "old.ini",
         [](const QString& path, QString* error) {
             IniFile ini(path);
             for (int k = 0; k < 4000; ++k)
                 ini.writeString("Big", QStringLiteral("Key%1").arg(k), QString(40, 'v'));
             return ini.save(error);
         }},
        {"PNG picture (results, drawn lines)", "old.png",
         [picture](const QString& path, QString* error) { return writePicture(picture, path, 90, error); }},
        {"JPEG picture", "old.jpg",
         [picture](const QString& path, QString* error) { return writePicture(picture, path, 100, error); }},
        {"bytes", "old.dat",
         [](const QString& path, QString* error) {
             return SaveBytesAtomically(path, QByteArray(200000, 'b'), error);
         }},
    };
}

TEST_F(SmallFileSystem, FullDiskLeavesEveryOldFileWhole) {
    for (const Writer& w : writers())
        writeBytes(root_ + "/" + w.file, QByteArray("the old file of ") + w.name);
    fillUp();
    for (const Writer& w : writers()) {
        const QString path = root_ + "/" + w.file;
        const QByteArray before = bytesOf(path);
        QString error;
        EXPECT_FALSE(w.save(path, &error)) << w.name;
        EXPECT_FALSE(error.isEmpty()) << w.name;
        EXPECT_EQ(bytesOf(path), before) << w.name;
    }
    // No temporary file is left behind.
    const QStringList left = QDir(root_).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left.size(), int(writers().size()) + 1) << left.join(", ").toStdString();
}

TEST_F(SmallFileSystem, ReadOnlyFolderLeavesEveryOldFileWhole) {
    for (const Writer& w : writers())
        writeBytes(root_ + "/" + w.file, QByteArray("the old file of ") + w.name);
    ASSERT_TRUE(remountReadOnly());
    for (const Writer& w : writers()) {
        const QString path = root_ + "/" + w.file;
        const QByteArray before = bytesOf(path);
        QString error;
        EXPECT_FALSE(w.save(path, &error)) << w.name;
        EXPECT_FALSE(error.isEmpty()) << w.name;
        EXPECT_EQ(bytesOf(path), before) << w.name;
    }
}

} // namespace
} // namespace tv::io
