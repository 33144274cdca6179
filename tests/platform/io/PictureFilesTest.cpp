#include "platform/io/PictureFiles.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QString writeBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QImage sample() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 200));
    return image;
}

} // namespace

TEST(PictureFiles, ReadsCommonFormatsAndKeepsAlpha) {
    QTemporaryDir dir;
    // Qt writes no GIF: a one-pixel GIF by hand.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00"
                         "\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
                         43);
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
    };
    const Case cases[] = {
        {"a.png", encoded(sample(), "png"), {40, 30}},
        {"a.jpg", encoded(sample(), "jpg"), {40, 30}},
        {"a.bmp", encoded(sample(), "bmp"), {40, 30}},
        {"a.ico", encoded(sample(), "ico"), {40, 30}},
        {"a.gif", gif, {1, 1}},
    };
    for (const Case& c : cases) {
        QString error;
        QImage image = io::readPicture(writeBytes(dir, c.name, c.bytes), &error);
        ASSERT_FALSE(image.isNull()) << c.name << " " << error.toStdString();
        EXPECT_EQ(image.size(), c.size) << c.name;
    }
    QImage alpha(8, 8, QImage::Format_ARGB32);
    alpha.fill(qRgba(0, 0, 0, 0));
    QImage read = io::readPicture(writeBytes(dir, "alpha.png", encoded(alpha, "png")));
    EXPECT_TRUE(read.hasAlphaChannel());
    // The content decides, not the extension.
    EXPECT_FALSE(io::readPicture(writeBytes(dir, "misnamed.jpg", encoded(sample(), "png"))).isNull());
}

TEST(PictureFiles, DamagedFilesGiveAReason) {
    QTemporaryDir dir;
    QByteArray png = encoded(sample(), "png");
    QByteArray jpeg = encoded(sample(), "jpg");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"truncated.png", png.left(png.size() / 2)},
        {"corrupt.jpg", QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(64, '\x13')},
        {"header-only.jpg", jpeg.left(20)},
        {"empty.png", QByteArray()},
        {"noise.bmp", QByteArray("BM") + QByteArray(100, '\xFF')},
        {"broken.pdf", QByteArray("%PDF-1.4\n%%garbage")},
    };
    for (const Case& c : cases) {
        QString error;
        QImage image = io::readPicture(writeBytes(dir, c.name, c.bytes), &error);
        EXPECT_TRUE(image.isNull()) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    QString error;
    EXPECT_TRUE(io::readPicture(dir.filePath("missing.png"), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

TEST(PictureFiles, ReadsTheFirstPageOfAPdf) {
    QTemporaryDir dir;
    QString path = dir.filePath("doc.pdf");
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A6));
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        p.fillRect(QRect(0, 0, 100, 100), Qt::black);
        writer.newPage();
        p.fillRect(QRect(0, 0, 300, 400), Qt::red);
    }
    QString error;
    QImage page = io::readPicture(path, &error);
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    // A6 is 105 x 148 mm: about 620 x 874 pixels at 150 dpi.
    EXPECT_NEAR(page.width(), 620, 3);
    EXPECT_NEAR(page.height(), 874, 3);
    EXPECT_FALSE(page.hasAlphaChannel());
    EXPECT_LT(qGray(page.pixel(20, 20)), 30);                               // the black square of page one
    EXPECT_GT(qGray(page.pixel(page.width() - 5, page.height() - 5)), 240); // white paper, not page two's red
}

TEST(PictureFiles, WritesByExtensionAndRefusesWhatItCannotWrite) {
    QTemporaryDir dir;
    QString error;
    EXPECT_TRUE(io::writePicture(sample(), dir.filePath("out.jpg"), 90, &error)) << error.toStdString();
    EXPECT_FALSE(io::readPicture(dir.filePath("out.jpg")).isNull());
    EXPECT_TRUE(io::writePicture(sample(), dir.filePath("out.png"), 90, &error));
    for (const char* name : {"out.gif", "out.pdf", "out.wmf", "noextension"}) {
        error.clear();
        EXPECT_FALSE(io::writePicture(sample(), dir.filePath(name), 90, &error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
        EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name;
    }
}

TEST(PictureFiles, DialogFiltersOfferWhatCanBeReadOrWritten) {
    const QString open = io::openPictureFilter();
    for (const char* entry :
         {"JPEG Image (*.jpg *.jpeg)", "Portable Network Graphics (*.png)", "Windows Bitmap (*.bmp)",
          "GIF Image (*.gif)", "PDF document (*.pdf)", "Windows Icon (*.ico)", "All Files (*)"})
        EXPECT_TRUE(open.contains(QLatin1String(entry))) << entry;
    EXPECT_FALSE(open.contains(QLatin1String("wmf")));
    EXPECT_FALSE(open.contains(QLatin1String("emf")));
    EXPECT_TRUE(open.contains(QLatin1String("*.webp")) || open.contains(QLatin1String("*.tif")));
    // The dialog opens on its first filter, which takes every readable picture.
    const QString first = open.section(QStringLiteral(";;"), 0, 0);
    EXPECT_TRUE(first.startsWith(QLatin1String("All Image Files ("))) << first.toStdString();
    for (const char* extension : {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.tif", "*.webp", "*.pdf"})
        EXPECT_TRUE(
            first.split(QRegularExpression(QStringLiteral("[ ()]"))).contains(QLatin1String(extension)))
            << extension << " in " << first.toStdString();

    const QString save = io::savePictureFilter();
    EXPECT_TRUE(save.contains(QLatin1String("JPEG Image (*.jpg *.jpeg)")));
    EXPECT_TRUE(save.contains(QLatin1String("Portable Network Graphics (*.png)")));
    EXPECT_FALSE(save.contains(QLatin1String("pdf")));
    EXPECT_FALSE(save.contains(QLatin1String("gif")));
}
