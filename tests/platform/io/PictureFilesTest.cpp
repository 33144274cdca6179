#include "platform/io/PictureFiles.h"
#include "platform/io/ModuleLoader.h"
#include "platform/io/PdfModule.h"

#include <QBuffer>
#include <QFile>
#include <QElapsedTimer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
    const Case misnamed[] = {
        {"png.jpg", encoded(sample(), "png"), {40, 30}}, {"jpeg.png", encoded(sample(), "jpg"), {40, 30}},
        {"gif.bmp", gif, {1, 1}},                        {"bmp.gif", encoded(sample(), "bmp"), {40, 30}},
        {"ico.png", encoded(sample(), "ico"), {40, 30}}, {"png", encoded(sample(), "png"), {40, 30}},
    };
    for (const Case& c : misnamed) {
        QString error;
        const QImage image = io::readPicture(writeBytes(dir, c.name, c.bytes), &error);
        EXPECT_EQ(image.size(), c.size) << c.name << " " << error.toStdString();
    }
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

// The page drawn in the reader's own process is the page drawn in this one, also while the waiting
// thread draws text meanwhile (the child must not inherit the font machinery's locks).
TEST(PictureFiles, APdfReadWhileWaitingIsDrawnInItsOwnProcessAsHere) {
    QTemporaryDir dir;
    QString path = dir.filePath("doc.pdf");
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A7));
        writer.setResolution(72);
        QPainter p(&writer);
        p.fillRect(QRect(10, 10, 60, 40), Qt::blue);
        p.drawText(QPointF(20, 120), QStringLiteral("Tiravox"));
    }
    QString error;
    const QImage here = io::readPicture(path, &error);
    ASSERT_FALSE(here.isNull()) << error.toStdString();
    QImage scratch(200, 50, QImage::Format_RGB32);
    io::PictureReadWait wait;
    wait.pump = [&scratch] {
        QPainter p(&scratch);
        p.drawText(QPointF(5, 30), QStringLiteral("loading"));
    };
    wait.cancelRequested = [] { return false; };
    wait.intervalMs = 1;
    for (int run = 0; run < 3; ++run) {
        bool cancelled = true;
        const QImage there = io::readPictureWhileWaiting(path, wait, &error, &cancelled);
        ASSERT_FALSE(there.isNull()) << error.toStdString();
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(there.convertToFormat(QImage::Format_RGB32), here.convertToFormat(QImage::Format_RGB32));
    }
}

namespace {

struct BrokenPdfModuleCase {
    const char* name;
    QByteArray moduleBytes; // written as the module file; empty: no file at all
    QString reasonPart;     // found in the error after "reading PDF documents is not available: "
};

class PdfModuleMissing : public ::testing::TestWithParam<BrokenPdfModuleCase> {};

} // namespace

// Without a loadable PDF module a PDF is refused with the reason, read here or in its own process,
// while other pictures still read; once the module is found again the PDF reads.
TEST_P(PdfModuleMissing, APdfIsRefusedWithTheReason) {
    QTemporaryDir dir, modules;
    ASSERT_TRUE(dir.isValid() && modules.isValid());
    const QString pdf = dir.filePath("doc.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A7));
        QPainter p(&writer);
        p.fillRect(QRect(0, 0, 50, 50), Qt::black);
    }
    const QString png = writeBytes(dir, "a.png", encoded(sample(), "png"));
    if (!GetParam().moduleBytes.isEmpty())
        writeBytes(modules, QString::fromUtf8(io::kPdfModuleFile), GetParam().moduleBytes);
    io::SetModuleFolders({modules.path()});
    const QString prefix = QStringLiteral("reading PDF documents is not available: ");
    QString here, there, pngError;
    const QImage readHere = io::readPicture(pdf, &here);
    io::PictureReadWait wait;
    wait.cancelRequested = [] { return false; };
    bool cancelled = true;
    const QImage readThere = io::readPictureWhileWaiting(pdf, wait, &there, &cancelled);
    const QImage other = io::readPicture(png, &pngError);
    io::SetModuleFolders({});
    EXPECT_TRUE(readHere.isNull());
    EXPECT_TRUE(here.startsWith(prefix) && here.contains(GetParam().reasonPart)) << here.toStdString();
    EXPECT_TRUE(readThere.isNull());
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(there, here);
    EXPECT_EQ(other.size(), QSize(40, 30)) << pngError.toStdString();
    QString error;
    EXPECT_FALSE(io::readPicture(pdf, &error).isNull()) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PdfModuleMissing,
    ::testing::Values(BrokenPdfModuleCase{"NoFile", {}, QStringLiteral("libtiravox_poppler.so is in none of")},
                      BrokenPdfModuleCase{"NotALibrary", QByteArray("not a shared object\n"),
                                          QStringLiteral("libtiravox_poppler.so")}),
    [](const auto& info) { return std::string(info.param.name); });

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

namespace {

// A progressive JPEG (Qt writes libjpeg's ten-scan script) with its last scan repeated until the
// file has `scans` of them: each one is one more pass of the decoder over the whole picture.
QByteArray scanBombJpeg(int scans) {
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.write(image);
    }
    const qsizetype lastScan = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype end = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    const int have = io::CountJpegScans(jpeg, 100000);
    const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
    QByteArray out = jpeg.left(end);
    for (int i = have; i < scans; ++i)
        out += scan;
    return out + QByteArray("\xFF\xD9", 2);
}

// A one-page PDF whose page is filled with a tiling pattern whose cell is filled with the next
// one, `levels` deep, each cell overlapping its neighbours: a few hundred bytes that take a
// renderer minutes.
QByteArray nestedPatternPdf(int levels) {
    QList<QByteArray> objects;
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    const int top = 5 + levels - 1;
    objects << QByteArray("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Pattern << /P ") +
                   QByteArray::number(top) + " 0 R >> >> /Contents 4 0 R >>";
    const QByteArray page = "/Pattern cs /P scn 0 0 200 200 re f";
    objects << "<< /Length " + QByteArray::number(page.size()) + " >>\nstream\n" + page + "\nendstream";
    for (int k = 0; k < levels; ++k) {
        const QByteArray body = k == 0 ? QByteArray("0 0 1 rg 0 0 2 2 re f")
                                       : QByteArray("/Pattern cs /P scn 0 0 8 8 re f");
        QByteArray resources = k == 0 ? QByteArray("<< >>")
                                      : "<< /Pattern << /P " + QByteArray::number(5 + k - 1) + " 0 R >> >>";
        objects << "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 8 8] /XStep 0.5 /YStep 0.5 "
                   "/Resources " + resources + " /Length " + QByteArray::number(body.size()) +
                       " >>\nstream\n" + body + "\nendstream";
    }
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets)
        pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

TEST(JpegScans, AreCountedFromTheMarkers) {
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 90));
    QByteArray progressive;
    {
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        ASSERT_TRUE(writer.write(image));
    }
    const struct {
        const char* name;
        QByteArray bytes;
        int limit;
        int scans;
    } cases[] = {
        {"baseline", encoded(image, "jpeg"), 500, 1},
        {"progressive: libjpeg's script for three components", progressive, 500, 10},
        {"scan bomb", scanBombJpeg(3000), 100000, 3000},
        {"counting stops past the limit", scanBombJpeg(3000), 500, 501},
        {"not a JPEG", encoded(image, "png"), 500, -1},
        {"cut after the start marker", QByteArray("\xFF\xD8\xFF", 3), 500, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(io::CountJpegScans(c.bytes, c.limit), c.scans) << c.name;
}

TEST(ReadPicture, AProgressiveJpegWithThousandsOfScansIsRefusedUnread) {
    QTemporaryDir dir;
    const QString bomb = writeBytes(dir, "bomb.jpg", scanBombJpeg(4000));
    const QString fine = writeBytes(dir, "fine.jpg", scanBombJpeg(io::kMaxJpegScans));
    QString error;
    EXPECT_TRUE(io::readPicture(bomb, &error).isNull());
    EXPECT_TRUE(error.contains(QString::number(io::kMaxJpegScans))) << error.toStdString();
    EXPECT_FALSE(io::readPicture(fine, &error).isNull()) << error.toStdString();
}

// Qt's own message for a picture past the decoder's limit is "Unable to read image data".
TEST(ReadPicture, APictureBeyondTheDecoderLimitNamesItsSizeAndTheLimit) {
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.png");
    {
        QImage wide(17000, 17000, QImage::Format_Mono); // a small file, 1.1 GB decoded
        wide.fill(1);
        ASSERT_TRUE(wide.save(path));
    }
    QString error;
    EXPECT_TRUE(io::readPicture(path, &error, std::uint64_t(64) * 1024 * 1024 * 1024).isNull());
    EXPECT_TRUE(error.contains("17000 x 17000")) << error.toStdString();
    EXPECT_TRUE(error.contains("1024 MB")) << error.toStdString();
}

// A 35-byte GIF declaring a 16000 x 16000 screen and frame.
TEST(ReadPicture, ATinyGifDeclaringAHugePictureIsRefusedBeforeDecoding) {
    QByteArray gif("GIF89a", 6);
    const auto le16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8)); };
    gif += le16(16000) + le16(16000) + QByteArray("\x80\x00\x00", 3) + QByteArray(6, '\0'); // 2-colour table
    gif += QByteArray(1, ',') + le16(0) + le16(0) + le16(16000) + le16(16000) + QByteArray(1, '\0');
    gif += QByteArray("\x02\x02\x44\x01\x00;", 6);
    ASSERT_EQ(gif.size(), 35);
    QTemporaryDir dir;
    const QString path = writeBytes(dir, "tiny.gif", gif);
    QString error;
    EXPECT_TRUE(io::readPicture(path, &error, std::uint64_t(2) * 1024 * 1024 * 1024).isNull());
    EXPECT_TRUE(error.contains("16000 x 16000")) << error.toStdString();
}

TEST(ReadPicture, ACancelStopsTheReadSoonAndIsToldFromAFailure) {
    QTemporaryDir dir;
    // Noise does not compress: many chunks to read, each a chance to see the cancel.
    QImage noise(1500, 1500, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            row[x] = 0xFF000000u | ((state = state * 1664525u + 1013904223u) >> 8);
    }
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"PNG", writeBytes(dir, "noise.png", encoded(noise, "png"))},
        {"nested-pattern PDF", writeBytes(dir, "nested.pdf", nestedPatternPdf(7))},
    };
    for (const auto& c : cases) {
        int pumps = 0;
        std::vector<int> progress;
        io::PictureReadWait wait;
        wait.pump = [&pumps] { ++pumps; };
        wait.cancelRequested = [&pumps] { return pumps >= 2; }; // the second pump, a turn after the start
        wait.progress = [&progress](int percent) { progress.push_back(percent); };
        wait.intervalMs = 5;
        QString error;
        bool cancelled = false;
        const QImage image = io::readPictureWhileWaiting(c.path, wait, &error, &cancelled);
        EXPECT_TRUE(image.isNull()) << c.name;
        EXPECT_TRUE(cancelled) << c.name;
        EXPECT_EQ(error, io::kPictureReadCancelled) << c.name;
        EXPECT_GE(pumps, 2) << c.name;
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << c.name;
        for (int p : progress)
            EXPECT_LE(p, 100) << c.name;
    }
}

TEST(ReadPicture, WhileWaitingGivesThePictureOrTheFailure) {
    QTemporaryDir dir;
    const QString good = writeBytes(dir, "good.png", encoded(sample(), "png"));
    const QString bad = writeBytes(dir, "bad.png", QByteArray("\x89PNG\r\n\x1a\nrubbish", 15));
    io::PictureReadWait wait;
    wait.cancelRequested = [] { return false; };
    QString error;
    bool cancelled = true;
    const QImage image = io::readPictureWhileWaiting(good, wait, &error, &cancelled);
    EXPECT_EQ(image.size(), QSize(40, 30));
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(io::readPictureWhileWaiting(bad, wait, &error, &cancelled).isNull());
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, io::kPictureReadCancelled);
}

namespace {

QByteArray be32(quint32 v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}
QByteArray le16(int v) {
    return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char((v >> 8) & 0xFF));
}
QByteArray le32(qint32 v) {
    return le16(v & 0xFFFF) + le16((quint32(v) >> 16) & 0xFFFF);
}

// A PNG or MNG chunk with its checksum.
QByteArray chunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type, 4) + data;
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : body) {
        crc ^= uchar(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return be32(quint32(data.size())) + body + be32(crc ^ 0xFFFFFFFFu);
}

// 90 bytes: an MNG whose only content is an empty loop run 2^31 - 1 times.
QByteArray loopingMng() {
    QByteArray mng("\x8aMNG\r\n\x1a\n", 8);
    mng += chunk("MHDR", be32(16) + be32(16) + be32(1) + be32(0) + be32(0) + be32(0) + be32(1));
    mng += chunk("LOOP", QByteArray(1, '\0') + be32(0x7fffffff));
    mng += chunk("ENDL", QByteArray(1, '\0'));
    mng += chunk("MEND", {});
    return mng;
}

QImage noise(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    std::uint32_t state = 77;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = 0xFF000000u | ((state = state * 1664525u + 1013904223u) >> 8);
    }
    return image;
}

// A grey PNG of the size whose picture data is a valid start of a stream that ends early.
QByteArray truncatedDataPng(int side) {
    QByteArray ihdr = be32(quint32(side)) + be32(quint32(side)) + QByteArray("\x08\x00\x00\x00\x00", 5);
    const QByteArray rows = qCompress(QByteArray(side + 1, '\0').repeated(4)).mid(4); // four rows of many
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", rows.left(rows.size() - 4)) +
           chunk("IEND", {});
}

// A TIFF declaring an 8-bit grey picture of the size whose strip lies beyond the end of the file.
QByteArray tiffWithoutData(int side) {
    QByteArray tiff("II*\0", 4);
    tiff += le32(8);
    const struct {
        int tag, type;
        qint32 value;
    } entries[] = {{256, 4, side}, {257, 4, side}, {258, 3, 8},           {259, 3, 1},
                   {262, 3, 1},    {273, 4, 4096}, {277, 3, 1},           {278, 4, side},
                   {279, 4, side * side}};
    tiff += le16(int(std::size(entries)));
    for (const auto& e : entries)
        tiff += le16(e.tag) + le16(e.type) + le32(1) + (e.type == 3 ? le16(e.value) + le16(0) : le32(e.value));
    return tiff + le32(0);
}

// A 24-bit BMP of width x height as stored (a negative height is a top-down picture), with
// rowsStored rows of data.
QByteArray bmp(int width, int height, int rowsStored) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    QByteArray out("BM", 2);
    out += le32(54 + rowBytes * rowsStored) + le32(0) + le32(54);
    out += le32(40) + le32(width) + le32(height) + le16(1) + le16(24) + le32(0) + le32(rowBytes * rowsStored) +
           le32(2835) + le32(2835) + le32(0) + le32(0);
    return out + QByteArray(qsizetype(rowBytes) * rowsStored, '\x60');
}

// A GIF whose logical screen is side x side with a one-pixel frame.
QByteArray gifScreen(int side) {
    QByteArray gif("GIF89a", 6);
    gif += le16(side) + le16(side) + QByteArray("\x80\x00\x00", 3) + QByteArray(6, '\0');
    gif += QByteArray(1, ',') + le16(0) + le16(0) + le16(1) + le16(1) + QByteArray(1, '\0');
    return gif + QByteArray("\x02\x02\x44\x01\x00;", 6);
}

} // namespace

// Another program may rewrite a picture while it is opened: the reader sees it end early and
// says so, at every stage (the checks before decoding, the decoder), and never reads past the end.
TEST(ReadPicture, AFileThatShrinksWhileItIsReadIsRefusedNotReadPast) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 cutTo;
    } cases[] = {
        {"noise.png", encoded(noise(600, 600), "png"), 4096},                 // the chunk check
        {"noise.jpg", encoded(noise(600, 600), "jpg"), 4096},                 // the scan count
        {"noise.bmp", encoded(noise(1000, 400), "bmp"), 700 * 1024},          // the decoder
        {"noise.tif", encoded(noise(1000, 400), "tiff"), 700 * 1024},         // the decoder
        {"cut to nothing.png", encoded(noise(600, 600), "png"), 0},
    };
    for (const auto& c : cases) {
        ASSERT_GT(c.bytes.size(), c.cutTo) << c.name;
        const QString path = writeBytes(dir, c.name, c.bytes);
        ASSERT_FALSE(io::readPicture(path).isNull()) << c.name; // whole, it is fine
        io::PictureReadObserver observer;
        observer.opened = [&] { ASSERT_TRUE(QFile::resize(path, c.cutTo)); };
        QString error;
        EXPECT_TRUE(io::readPicture(path, &error, 0, &observer).isNull()) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String("became shorter while it was read"))) << c.name << ": "
                                                                                       << error.toStdString();
    }
}

// Only the formats that the open dialog offers are read, whatever the file is called: other
// plug-ins' formats are refused before any decoding, with the format named. A looping MNG
// would otherwise keep its decoder busy for ever.
TEST(ReadPicture, FormatsTheDialogDoesNotOfferAreRefusedByContent) {
    QTemporaryDir dir;
    const bool mngPlugin = QImageReader::supportedImageFormats().contains("mng");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* named; // in the reason, when Qt can tell the format
    } cases[] = {
        {"loop.mng", loopingMng(), mngPlugin ? "MNG" : "not a picture in a format Tiravox reads"},
        {"loop.png", loopingMng(), mngPlugin ? "MNG" : "not a picture in a format Tiravox reads"},
        {"portable.ppm", encoded(sample(), "ppm"), "PPM"},
        {"pixmap.jpg", encoded(sample(), "xpm"), "XPM"},
        {"words.png", QByteArray("just some words, no picture\n"), "not a picture in a format Tiravox reads"},
    };
    ASSERT_EQ(loopingMng().size(), 90);
    for (const auto& c : cases) {
        const QString path = writeBytes(dir, c.name, c.bytes);
        QElapsedTimer clock;
        clock.start();
        io::PictureReadWait wait;
        wait.timeLimitMs = 20 * 1000; // a decoder that ran would be stopped here, not hang the test
        QString error;
        bool cancelled = true;
        EXPECT_TRUE(io::readPictureWhileWaiting(path, wait, &error, &cancelled).isNull()) << c.name;
        EXPECT_LT(clock.elapsed(), 10 * 1000) << c.name;
        EXPECT_FALSE(cancelled) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.named))) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String("JPEG, PNG, BMP, GIF, ICO, TIFF, WebP or PDF")))
            << c.name << ": " << error.toStdString();
    }
}

// A read that goes on past its time limit (here a PDF page of nested tiling patterns, which
// draws for minutes) is ended and reported as such, not as a cancel.
TEST(ReadPicture, AReadPastItsTimeLimitIsStoppedAndSaysSo) {
    QTemporaryDir dir;
    const QString path = writeBytes(dir, "nested.pdf", nestedPatternPdf(7));
    io::PictureReadWait wait;
    wait.timeLimitMs = 500;
    QElapsedTimer clock;
    clock.start();
    QString error;
    bool cancelled = true;
    EXPECT_TRUE(io::readPictureWhileWaiting(path, wait, &error, &cancelled).isNull());
    EXPECT_LT(clock.elapsed(), 5 * 1000);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(error, QStringLiteral("reading the picture took longer than 0.5 seconds and was stopped"));
}

// What Qt reports only as "Unable to read image data" is said plainly: the size and the limit,
// or that the file is damaged.
TEST(ReadPicture, RefusalsSayWhatIsWrong) {
    QTemporaryDir dir;
    constexpr std::uint64_t kGB = 1024ull * 1024 * 1024;
    const struct {
        const char* name;
        QByteArray bytes;
        std::uint64_t available;
        QStringList said;
    } cases[] = {
        {"screen60000.gif", gifScreen(60000), 64 * kGB, {"60000 x 60000", "65536 MB are available"}},
        {"screen20000.gif", gifScreen(20000), 64 * kGB, {"20000 x 20000", "limit of 1024 MB"}},
        {"decl16000.tif", tiffWithoutData(16000), 64 * kGB, {"TIFF file is damaged", "16000 x 16000"}},
        {"trunc16000.png", truncatedDataPng(16000), 64 * kGB, {"PNG file is damaged", "16000 x 16000"}},
        {"negative-height.bmp", bmp(20000, -20000, 1), 64 * kGB, {"20000 x 20000", "limit of 1024 MB"}},
        {"negative-height-small-machine.bmp", bmp(16000, -16000, 1), 2 * kGB, {"16000 x 16000", "2048 MB are available"}},
        {"decl16000-small-machine.tif", tiffWithoutData(16000), 2 * kGB, {"16000 x 16000", "2048 MB are available"}},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_TRUE(io::readPicture(writeBytes(dir, c.name, c.bytes), &error, c.available).isNull()) << c.name;
        for (const QString& part : c.said)
            EXPECT_TRUE(error.contains(part)) << c.name << ": " << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("Unable to read image data"))) << c.name;
    }
    // A top-down BMP that is whole reads as any other.
    EXPECT_EQ(io::readPicture(writeBytes(dir, "top-down.bmp", bmp(5, -4, 4))).size(), QSize(5, 4));
}

// Every format read is held to the memory available, before it is decoded and in its own process.
TEST(ReadPicture, EveryFormatReadIsCheckedAgainstTheMemory) {
    QTemporaryDir dir;
    const QImage picture = noise(240, 160);
    const QString pdf = dir.filePath("page.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A7));
        QPainter p(&writer);
        p.fillRect(QRect(0, 0, 50, 50), Qt::black);
    }
    const struct {
        const char* name;
        QString path;
        const char* size;
    } cases[] = {
        {"JPEG", writeBytes(dir, "a.jpg", encoded(picture, "jpeg")), "240 x 160"},
        {"PNG", writeBytes(dir, "a.png", encoded(picture, "png")), "240 x 160"},
        {"BMP", writeBytes(dir, "a.bmp", encoded(picture, "bmp")), "240 x 160"},
        {"top-down BMP", writeBytes(dir, "b.bmp", bmp(240, -160, 160)), "240 x 160"},
        {"GIF", writeBytes(dir, "a.gif", gifScreen(240)), "240 x 240"},
        {"ICO", writeBytes(dir, "a.ico", encoded(picture, "ico")), "240 x 160"},
        {"TIFF", writeBytes(dir, "a.tif", encoded(picture, "tiff")), "240 x 160"},
        {"WebP", writeBytes(dir, "a.webp", encoded(picture, "webp")), "240 x 160"},
        {"PDF", pdf, "438 x 619"},
    };
    constexpr std::uint64_t kAvailable = 1024 * 1024;
    for (const auto& c : cases) {
        ASSERT_FALSE(io::readPicture(c.path).isNull()) << c.name; // with the machine's memory, it reads
        QString here, there;
        EXPECT_TRUE(io::readPicture(c.path, &here, kAvailable).isNull()) << c.name;
        io::PictureReadWait wait;
        EXPECT_TRUE(io::readPictureWhileWaiting(c.path, wait, &there, nullptr, kAvailable).isNull()) << c.name;
        for (const QString& error : {here, there}) {
            EXPECT_TRUE(error.contains(QLatin1String(c.size))) << c.name << ": " << error.toStdString();
            EXPECT_TRUE(error.contains(QLatin1String("only 1 MB are available"))) << c.name << ": "
                                                                                  << error.toStdString();
        }
    }
}
