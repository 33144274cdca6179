#include "platform/io/PictureFiles.h"
#include "platform/io/MemoryInfo.h"
#include "platform/io/SafeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <poppler-qt6.h>

namespace tv::io {

namespace {

// Up to an A0 page at 300 dpi with room to spare; Qt's default of 256 MB refuses large scans.
constexpr int kAllocationLimitMB = 1024;

struct NamedFormat {
    const char* label;
    QStringList extensions;
};

// The entries that the dialogs name, in their order.
const std::vector<NamedFormat>& namedFormats() {
    static const std::vector<NamedFormat> formats{
        {"JPEG Image", {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
        {"Portable Network Graphics", {QStringLiteral("png")}},
        {"Windows Bitmap", {QStringLiteral("bmp")}},
        {"GIF Image", {QStringLiteral("gif")}},
        {"PDF document", {QStringLiteral("pdf")}},
        {"Windows Icon", {QStringLiteral("ico")}},
    };
    return formats;
}

QStringList toStrings(const QList<QByteArray>& formats) {
    QStringList out;
    for (const QByteArray& f : formats) {
        QString s = QString::fromLatin1(f).toLower();
        if (!out.contains(s)) out.append(s);
    }
    return out;
}

bool looksLikePdf(const QString& path) {
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(5) == "%PDF-";
}

// libpng zero-fills a buffer of a chunk's declared length before it reads the chunk, so a few
// hundred bytes declaring a 2 GB chunk cost 2 GB and seconds. No chunk can be longer than what
// follows it in the file; a file where one is has lost its end and is refused unread.
bool pngChunksWithinFile(const QString& path, QString* error) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < signature.size()) return true; // not ours to judge
    const qint64 size = f.size();
    const uchar* bytes = f.map(0, size);
    if (!bytes || QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), 8) != signature) return true;
    constexpr qint64 kHeader = 8, kCrc = 4;
    for (qint64 pos = signature.size(); pos + kHeader <= size;) {
        const uchar* chunk = bytes + pos;
        const qint64 length = (qint64(chunk[0]) << 24) | (chunk[1] << 16) | (chunk[2] << 8) | chunk[3];
        if (length > size - pos - kHeader - kCrc) {
            if (error)
                *error =
                    QStringLiteral("the PNG file is damaged: a part of it runs past the end of the file");
            return false;
        }
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) break;
        pos += kHeader + length + kCrc;
    }
    return true;
}

QImage readPdfFirstPage(const QString& path, std::uint64_t availableBytes, QString* error) {
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
    if (!doc) {
        if (error) *error = QStringLiteral("not a readable PDF document");
        return {};
    }
    if (doc->isLocked()) {
        if (error) *error = QStringLiteral("the PDF document is protected by a password");
        return {};
    }
    if (doc->numPages() < 1) {
        if (error) *error = QStringLiteral("the PDF document has no pages");
        return {};
    }
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    if (!page) {
        if (error) *error = QStringLiteral("the first page of the PDF document cannot be read");
        return {};
    }
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    // The page size comes from the file: scale the resolution down so that no side passes the cap.
    QSizeF points = page->pageSizeF();
    double longest = std::max(points.width(), points.height());
    if (!(longest > 0)) {
        if (error) *error = QStringLiteral("the first page of the PDF document has no size");
        return {};
    }
    double dpi = std::min(kPdfDotsPerInch, kPdfMaxSide * 72.0 / longest);
    const QSize pixels(int(std::ceil(points.width() * dpi / 72.0)),
                       int(std::ceil(points.height() * dpi / 72.0)));
    if (!PictureFitsMemory(pixels, availableBytes, error)) return {};
    QImage image = page->renderToImage(dpi, dpi);
    if (image.isNull()) {
        if (error) *error = QStringLiteral("the first page of the PDF document cannot be drawn");
        return {};
    }
    // A page is paper: draw it on white so transparent areas do not become a mask.
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        QPainter p(&out);
        p.drawImage(0, 0, image);
    }
    return out;
}

} // namespace

bool PictureFitsMemory(QSize size, std::uint64_t availableBytes, QString* why) {
    if (!size.isValid() || availableBytes == 0) return true;
    const std::uint64_t need =
        std::uint64_t(size.width()) * std::uint64_t(size.height()) * 4u * kPictureLoadCopies;
    if (need <= availableBytes) return true;
    constexpr std::uint64_t kMB = 1024 * 1024;
    if (why)
        *why = QStringLiteral(
                   "the picture of %1 x %2 pixels needs about %3 MB to load, but only %4 MB are available")
                   .arg(size.width())
                   .arg(size.height())
                   .arg((need + kMB - 1) / kMB)
                   .arg(availableBytes / kMB);
    return false;
}

QImage readPicture(const QString& path, QString* error, std::uint64_t availableBytes) {
    if (!QFileInfo::exists(path)) {
        if (error) *error = QStringLiteral("file not found");
        return {};
    }
    // A pipe or device would block the reader.
    if (!IsRegularFile(path)) {
        if (error) *error = QStringLiteral("not a regular file");
        return {};
    }
    if (availableBytes == 0) availableBytes = MemoryInfo::availableMemory();
    if (looksLikePdf(path)) return readPdfFirstPage(path, availableBytes, error);
    if (!pngChunksWithinFile(path, error)) return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // The header's size is not always the size the decoder allocates (a GIF frame may lie far
    // outside its declared screen), so the decoder's own limit follows the memory as well.
    int limitMB = kAllocationLimitMB;
    if (availableBytes > 0)
        limitMB = int(std::min<std::uint64_t>(
            kAllocationLimitMB,
            std::max<std::uint64_t>(1, availableBytes / kPictureLoadCopies / (1024 * 1024))));
    reader.setAllocationLimit(limitMB);
    if (!PictureFitsMemory(reader.size(), availableBytes, error)) return {};
    QImage image = reader.read();
    if (image.isNull()) {
        if (error) *error = reader.errorString();
        return {};
    }
    return image;
}

bool writePicture(const QImage& image, const QString& path, int jpegQuality, QString* error) {
    if (image.isNull()) {
        if (error) *error = QStringLiteral("no picture");
        return false;
    }
    if (!canWritePictureExtension(path)) {
        if (error) *error = QStringLiteral("pictures cannot be saved in this format");
        return false;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    QString writerError;
    // Through a temporary file in the same folder: a failed save leaves the old picture whole.
    const bool saved = SaveFileAtomically(
        path,
        [&](QIODevice& device) {
            QImageWriter writer(&device, suffix.toLatin1());
            if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
                writer.setQuality(std::clamp(jpegQuality, 0, 100));
            if (writer.write(image)) return true;
            writerError = writer.errorString();
            return false;
        },
        error);
    if (!saved && error && !writerError.isEmpty()) *error = writerError;
    return saved;
}

QStringList readablePictureExtensions() {
    QStringList out = toStrings(QImageReader::supportedImageFormats());
    out.append(QStringLiteral("pdf"));
    return out;
}

QStringList writablePictureExtensions() {
    return toStrings(QImageWriter::supportedImageFormats());
}

bool canWritePictureExtension(const QString& path) {
    QString suffix = QFileInfo(path).suffix().toLower();
    return !suffix.isEmpty() && writablePictureExtensions().contains(suffix);
}

namespace {

QString patterns(const QStringList& extensions) {
    QStringList p;
    for (const QString& e : extensions)
        p.append(QStringLiteral("*.") + e);
    return p.join(QLatin1Char(' '));
}

QString filterOf(const QStringList& available) {
    QStringList entries;
    for (const NamedFormat& f : namedFormats()) {
        QStringList have;
        for (const QString& e : f.extensions)
            if (available.contains(e)) have.append(e);
        if (have.isEmpty()) continue;
        entries.append(QStringLiteral("%1 (%2)").arg(QLatin1String(f.label), patterns(have)));
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace

QString openPictureFilter() {
    // The dialog starts on its first filter: every picture that can be read.
    QStringList readable = readablePictureExtensions();
    return QStringLiteral("All Image Files (%1);;").arg(patterns(readable)) + filterOf(readable) +
           QStringLiteral(";;All Files (*)");
}

QString savePictureFilter() {
    return filterOf(writablePictureExtensions());
}

} // namespace tv::io
