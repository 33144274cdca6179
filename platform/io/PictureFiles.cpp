#include "platform/io/PictureFiles.h"
#include "platform/io/MemoryInfo.h"
#include "platform/io/PdfModule.h"
#include "platform/io/PdfPageProcess.h"
#include "platform/io/SafeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <memory>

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

QImage readPdfFirstPage(const QString& path, std::uint64_t availableBytes, QString* error,
                        PictureReadControl* control) {
    const PdfModule* pdf = LoadPdfModule(error);
    if (!pdf) return {};
    PdfOpenFailure failure = PdfOpenFailure::None;
    const std::unique_ptr<PdfDocument> doc = pdf->open(path, &failure);
    if (!doc) {
        if (error) {
            switch (failure) {
            case PdfOpenFailure::Locked:
                *error = QStringLiteral("the PDF document is protected by a password");
                break;
            case PdfOpenFailure::NoPages:
                *error = QStringLiteral("the PDF document has no pages");
                break;
            case PdfOpenFailure::FirstPageNotReadable:
                *error = QStringLiteral("the first page of the PDF document cannot be read");
                break;
            default:
                *error = QStringLiteral("not a readable PDF document");
            }
        }
        return {};
    }
    // The page size comes from the file: scale the resolution down so that no side passes the cap.
    const QSizeF points = doc->firstPageSize();
    double longest = std::max(points.width(), points.height());
    if (!(longest > 0)) {
        if (error) *error = QStringLiteral("the first page of the PDF document has no size");
        return {};
    }
    double dpi = std::min(kPdfDotsPerInch, kPdfMaxSide * 72.0 / longest);
    const QSize pixels(int(std::ceil(points.width() * dpi / 72.0)),
                       int(std::ceil(points.height() * dpi / 72.0)));
    if (!PictureFitsMemory(pixels, availableBytes, error)) return {};
    QImage image = control ? DrawPdfPageInChild(path, dpi, pixels, *control, error) : doc->drawFirstPage(dpi);
    if (image.isNull() && error && error->isEmpty())
        *error = QStringLiteral("the first page of the PDF document cannot be drawn");
    return image;
}

// A file whose reads stop once the reader is cancelled and that records how far it was read.
class WatchedFile : public QFile {
public:
    WatchedFile(const QString& path, PictureReadControl& control) : QFile(path), control_(control) {}

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (control_.cancel.load()) {
            setErrorString(kPictureReadCancelled);
            return -1;
        }
        const qint64 at = QFile::pos();
        const qint64 n = QFile::readData(data, maxSize);
        if (n > 0 && at + n > control_.bytesRead.load()) control_.bytesRead.store(at + n);
        return n;
    }

private:
    PictureReadControl& control_;
};

// Decoders spend seconds on a progressive JPEG of thousands of scans (each one a pass over the
// whole picture), so one with more scans than any real photo is refused unread.
bool jpegScansWithinLimit(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 4) return true;
    const uchar* bytes = f.map(0, f.size());
    if (!bytes) return true;
    const int scans =
        CountJpegScans(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(f.size())));
    if (scans <= kMaxJpegScans) return true;
    if (error)
        *error = QStringLiteral("the JPEG file has more than %1 scans; a photo has a few dozen at most")
                     .arg(kMaxJpegScans);
    return false;
}

} // namespace

int CountJpegScans(const QByteArray& data, int limit) {
    const auto* b = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();
    if (n < 2 || b[0] != 0xFF || b[1] != 0xD8) return -1;
    int scans = 0;
    qsizetype pos = 2;
    while (pos + 1 < n && scans <= limit) {
        if (b[pos] != 0xFF) {
            ++pos; // stray byte between segments
            continue;
        }
        while (pos < n && b[pos] == 0xFF)
            ++pos; // fill bytes
        if (pos >= n) break;
        const uchar marker = b[pos++];
        if (marker == 0xD9) break;                                      // end of image
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        if (pos + 2 > n) break;
        const qsizetype length = (qsizetype(b[pos]) << 8) | b[pos + 1];
        if (length < 2) break;
        pos += length;
        if (marker != 0xDA) continue;
        ++scans;
        // The entropy-coded data runs to the next marker: 0xFF followed by neither 0x00 (a
        // stuffed byte) nor a restart marker.
        while (pos + 1 < n) {
            const void* ff = std::memchr(b + pos, 0xFF, std::size_t(n - pos));
            if (!ff) {
                pos = n;
                break;
            }
            pos = static_cast<const uchar*>(ff) - b;
            if (pos + 1 >= n) break;
            const uchar next = b[pos + 1];
            if (next == 0x00 || next == 0xFF || (next >= 0xD0 && next <= 0xD7)) {
                pos += next == 0xFF ? 1 : 2;
                continue;
            }
            break;
        }
    }
    return scans;
}

bool PictureFitsMemory(QSize size, std::uint64_t availableBytes, QString* why) {
    if (!size.isValid() || availableBytes == 0) return true;
    const std::uint64_t need =
        std::uint64_t(size.width()) * std::uint64_t(size.height()) * kPictureLoadBytesPerPixel;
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

QImage readPicture(const QString& path, QString* error, std::uint64_t availableBytes,
                   PictureReadControl* control) {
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
    if (control) control->totalBytes.store(QFileInfo(path).size());
    if (looksLikePdf(path)) return readPdfFirstPage(path, availableBytes, error, control);
    if (!pngChunksWithinFile(path, error)) return {};
    if (!jpegScansWithinLimit(path, error)) return {};
    PictureReadControl own;
    WatchedFile file(path, control ? *control : own);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error) *error = file.errorString();
        return {};
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // The header's size is not always the size the decoder allocates (a GIF frame may lie far
    // outside its declared screen), so the decoder's own limit follows the memory as well.
    int limitMB = kAllocationLimitMB;
    if (availableBytes > 0)
        limitMB = int(std::min<std::uint64_t>(
            kAllocationLimitMB, std::max<std::uint64_t>(1, availableBytes / kPictureDecodeShare / (1024 * 1024))));
    reader.setAllocationLimit(limitMB);
    const QSize declared = reader.size();
    if (!PictureFitsMemory(declared, availableBytes, error)) return {};
    QImage image = reader.read();
    if (control && control->cancel.load()) {
        if (error) *error = kPictureReadCancelled;
        return {};
    }
    if (image.isNull()) {
        if (error) {
            // Qt's own text for a picture past its allocation limit says only that the data
            // cannot be read.
            const qint64 pixels = declared.isValid() ? qint64(declared.width()) * declared.height() : 0;
            if (pixels > 0 && pixels * 4 > qint64(limitMB) * 1024 * 1024)
                *error = QStringLiteral("the picture of %1 x %2 pixels needs %3 MB to decode, more than the "
                                        "limit of %4 MB")
                             .arg(declared.width())
                             .arg(declared.height())
                             .arg((pixels * 4 + 1024 * 1024 - 1) / (1024 * 1024))
                             .arg(limitMB);
            else
                *error = reader.errorString();
        }
        return {};
    }
    return image;
}

QImage readPictureWhileWaiting(const QString& path, const PictureReadWait& wait, QString* error, bool* cancelled,
                               std::uint64_t availableBytes) {
    if (cancelled) *cancelled = false;
    auto control = std::make_shared<PictureReadControl>();
    struct Outcome {
        QImage image;
        QString error;
    };
    std::future<Outcome> worker = std::async(std::launch::async, [path, availableBytes, control] {
        Outcome out;
        out.image = readPicture(path, &out.error, availableBytes, control.get());
        return out;
    });
    int shown = -1;
    const auto interval = std::chrono::milliseconds(std::max(1, wait.intervalMs));
    // The window answers from the start: the first pump comes before the first wait.
    do {
        if (wait.progress) {
            const qint64 total = control->totalBytes.load();
            const int percent = total > 0 ? int(std::min<qint64>(100, control->bytesRead.load() * 100 / total)) : -1;
            if (percent != shown) wait.progress(shown = percent);
        }
        if (wait.pump) wait.pump();
        if (!control->cancel.load() && wait.cancelRequested && wait.cancelRequested()) control->cancel.store(true);
    } while (worker.wait_for(interval) != std::future_status::ready);
    Outcome out = worker.get();
    // A cancel that came as the decoder finished still cancels: the person asked for it.
    if (control->cancel.load()) {
        if (cancelled) *cancelled = true;
        if (error) *error = kPictureReadCancelled;
        return {};
    }
    if (out.image.isNull() && error) *error = out.error;
    return std::move(out.image);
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
            // A failed write to the file (a full disk) is named by the file's own error; the
            // writer would only say "Unknown error".
            const auto* file = qobject_cast<QFileDevice*>(&device);
            if (!file || file->error() == QFileDevice::NoError) writerError = writer.errorString();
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
