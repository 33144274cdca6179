#include "platform/io/PictureFiles.h"
#include "platform/io/MemoryInfo.h"
#include "platform/io/PdfModule.h"
#include "platform/io/PictureReadProcess.h"
#include "platform/io/SafeFiles.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

// The formats read, by the name Qt's reader gives a file's content, with their extensions.
struct ReadFormat {
    const char* name;
    const char* label;
    QStringList extensions;
};
const std::vector<ReadFormat>& readFormats() {
    static const std::vector<ReadFormat> formats{
        {"jpeg", "JPEG", {QStringLiteral("jpg"), QStringLiteral("jpeg")}},
        {"png", "PNG", {QStringLiteral("png")}},
        {"bmp", "BMP", {QStringLiteral("bmp")}},
        {"gif", "GIF", {QStringLiteral("gif")}},
        {"ico", "ICO", {QStringLiteral("ico")}},
        {"tiff", "TIFF", {QStringLiteral("tif"), QStringLiteral("tiff")}},
        {"webp", "WebP", {QStringLiteral("webp")}},
    };
    return formats;
}

bool isReadFormat(const QByteArray& name) {
    for (const ReadFormat& f : readFormats())
        if (name == f.name) return true;
    return false;
}

QString readFormatNames() {
    QStringList names;
    for (const ReadFormat& f : readFormats())
        names.append(QLatin1String(f.label));
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or PDF");
}

const QString kFileShrank =
    QStringLiteral("the file became shorter while it was read (another program changed it); try again");

// Reads a file forwards in blocks, for the checks before decoding. A file that ends before the
// size it had when it was opened is noticed (shrank) and never read past.
class ForwardReader {
public:
    ForwardReader(QIODevice& device, qint64 size) : device_(device), size_(size) {}

    qint64 size() const { return size_; }
    bool shrank() const { return shrank_; }

    // The byte at pos, or -1 past the end. Positions go forwards (an earlier block is read again).
    int at(qint64 pos) {
        if (!holds(pos) && !load(pos)) return -1;
        return uchar(block_[pos - start_]);
    }
    // The position of the next byte c from pos on, or -1.
    qint64 find(qint64 pos, uchar c) {
        while (pos < size_) {
            if (!holds(pos) && !load(pos)) return -1;
            const char* from = block_.constData() + (pos - start_);
            const void* hit = std::memchr(from, c, std::size_t(block_.size() - (pos - start_)));
            if (hit) return start_ + (static_cast<const char*>(hit) - block_.constData());
            pos = start_ + block_.size();
        }
        return -1;
    }

private:
    static constexpr qint64 kBlock = 256 * 1024;
    bool holds(qint64 pos) const { return pos >= start_ && pos < start_ + block_.size(); }
    bool load(qint64 pos) {
        if (pos < 0 || pos >= size_) return false;
        block_.resize(qsizetype(std::min(kBlock, size_ - pos)));
        qint64 got = 0;
        if (device_.seek(pos)) {
            while (got < block_.size()) {
                const qint64 n = device_.read(block_.data() + got, block_.size() - got);
                if (n <= 0) break;
                got += n;
            }
        }
        start_ = pos;
        if (got < block_.size()) {
            shrank_ = true;
            size_ = pos + got;
            block_.resize(qsizetype(got));
        }
        return got > 0;
    }

    QIODevice& device_;
    qint64 size_;
    QByteArray block_;
    qint64 start_ = 0;
    bool shrank_ = false;
};

int countJpegScans(ForwardReader& in, int limit) {
    if (in.at(0) != 0xFF || in.at(1) != 0xD8) return -1;
    int scans = 0;
    qint64 pos = 2;
    while (pos + 1 < in.size() && scans <= limit) {
        const int b = in.at(pos);
        if (b < 0) break;
        if (b != 0xFF) {
            ++pos; // stray byte between segments
            continue;
        }
        while (in.at(pos) == 0xFF)
            ++pos; // fill bytes
        const int marker = in.at(pos++);
        if (marker < 0 || marker == 0xD9) break;                        // the end, of the file or the image
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        const int high = in.at(pos), low = in.at(pos + 1);
        if (high < 0 || low < 0) break;
        const qint64 length = (qint64(high) << 8) | low;
        if (length < 2) break;
        pos += length;
        if (marker != 0xDA) continue;
        ++scans;
        // The entropy-coded data runs to the next marker: 0xFF followed by neither 0x00 (a
        // stuffed byte) nor a restart marker.
        for (;;) {
            const qint64 ff = in.find(pos, 0xFF);
            if (ff < 0) {
                pos = in.size();
                break;
            }
            pos = ff;
            const int next = in.at(pos + 1);
            if (next < 0) break;
            if (next == 0x00 || next == 0xFF || (next >= 0xD0 && next <= 0xD7)) {
                pos += next == 0xFF ? 1 : 2;
                continue;
            }
            break;
        }
    }
    return scans;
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
bool pngChunksWithinFile(ForwardReader& in, QString* error) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    for (int i = 0; i < 8; ++i)
        if (in.at(i) != uchar(signature[i])) return true; // not ours to judge
    constexpr qint64 kHeader = 8, kCrc = 4;
    for (qint64 pos = 8; pos + kHeader <= in.size();) {
        uchar chunk[kHeader];
        for (qint64 i = 0; i < kHeader; ++i) {
            const int b = in.at(pos + i);
            if (b < 0) return true; // the file shrank: told by the caller
            chunk[i] = uchar(b);
        }
        const qint64 length = (qint64(chunk[0]) << 24) | (chunk[1] << 16) | (chunk[2] << 8) | chunk[3];
        if (length > in.size() - pos - kHeader - kCrc) {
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
    QImage image = doc->drawFirstPage(dpi);
    if (image.isNull() && error && error->isEmpty())
        *error = QStringLiteral("the first page of the PDF document cannot be drawn");
    return image;
}

// The picture size a BMP or GIF header declares, as the decoder will allocate it: Qt's reader
// gives a top-down BMP a negative height (an invalid size, which no check would catch) and none
// at all for one past its limit, and a GIF's screen is allocated whatever its first frame's size.
QSize headerDeclaredSize(ForwardReader& in) {
    const auto le = [&in](qint64 pos, int bytes) {
        qint64 v = 0;
        for (int i = bytes - 1; i >= 0; --i) {
            const int b = in.at(pos + i);
            if (b < 0) return qint64(-1);
            v = (v << 8) | b;
        }
        return v;
    };
    if (in.at(0) == 'B' && in.at(1) == 'M') {
        const qint64 header = le(14, 4);
        if (header == 12) return QSize(int(le(18, 2)), int(le(20, 2)));
        if (header < 40) return {};
        const qint64 width = le(18, 4), height = le(22, 4);
        if (width < 0 || height < 0) return {};
        const auto magnitude = [](qint64 v) { return int(std::min<qint64>(std::abs(qint64(qint32(quint32(v)))), 1 << 30)); };
        return QSize(magnitude(width), magnitude(height));
    }
    if (in.at(0) == 'G' && in.at(1) == 'I' && in.at(2) == 'F') return QSize(int(le(6, 2)), int(le(8, 2)));
    return {};
}

// The file as the decoder reads it: its reads record how far it was read, and a read that finds
// the file shorter than it was when opened fails (the decoder would take the missing end for a
// damaged file, or fill it in).
class WatchedFile : public QFile {
public:
    WatchedFile(const QString& path, const PictureReadObserver* observer) : QFile(path), observer_(observer) {}

    bool openToRead() {
        if (!open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
        expected_ = size();
        return true;
    }
    qint64 expectedSize() const { return expected_; }
    // Some decoders stop at the end they see without a short read (and keep what they have).
    bool shrank() const { return shrank_ || size() < expected_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 at = QFile::pos();
        const qint64 n = QFile::readData(data, maxSize);
        if (n == 0 && maxSize > 0 && at < expected_) {
            shrank_ = true;
            setErrorString(kFileShrank);
            return -1;
        }
        if (n > 0 && at + n > read_) {
            read_ = at + n;
            if (observer_ && observer_->progress) observer_->progress(read_, expected_);
        }
        return n;
    }

private:
    const PictureReadObserver* observer_;
    qint64 expected_ = 0;
    qint64 read_ = 0;
    bool shrank_ = false;
};

// Decoders spend seconds on a progressive JPEG of thousands of scans (each one a pass over the
// whole picture), so one with more scans than any real photo is refused unread.
bool jpegScansWithinLimit(ForwardReader& in, QString* error) {
    if (in.size() < 4) return true;
    if (countJpegScans(in, kMaxJpegScans) <= kMaxJpegScans) return true;
    if (error)
        *error = QStringLiteral("the JPEG file has more than %1 scans; a photo has a few dozen at most")
                     .arg(kMaxJpegScans);
    return false;
}

} // namespace

int CountJpegScans(const QByteArray& data, int limit) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    ForwardReader in(buffer, data.size());
    return countJpegScans(in, limit);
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

QImage readOwnPicture(const QString& path, const QByteArray& format, QString* error) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull() && error) *error = reader.errorString();
    return image;
}

QImage readPicture(const QString& path, QString* error, std::uint64_t availableBytes,
                   const PictureReadObserver* observer) {
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return QImage();
    };
    if (!QFileInfo::exists(path)) return fail(QStringLiteral("file not found"));
    // A pipe or device would block the reader.
    if (!IsRegularFile(path)) return fail(QStringLiteral("not a regular file"));
    if (availableBytes == 0) availableBytes = MemoryInfo::availableMemory();
    if (looksLikePdf(path)) return readPdfFirstPage(path, availableBytes, error);
    WatchedFile file(path, observer);
    if (!file.openToRead()) return fail(file.errorString());
    if (observer && observer->opened) observer->opened();
    QSize headerSize;
    {
        QFile checked(path);
        if (!checked.open(QIODevice::ReadOnly)) return fail(checked.errorString());
        ForwardReader in(checked, file.expectedSize());
        const bool passed = pngChunksWithinFile(in, error) && jpegScansWithinLimit(in, error);
        headerSize = headerDeclaredSize(in);
        if (in.shrank()) return fail(kFileShrank);
        if (!passed) return {};
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (!isReadFormat(format)) {
        if (file.shrank()) return fail(kFileShrank);
        if (format.isEmpty())
            return fail(QStringLiteral("not a picture in a format Tiravox reads (%1)").arg(readFormatNames()));
        return fail(QStringLiteral("the file holds a %1 picture, a format Tiravox does not read (it reads %2)")
                        .arg(QString::fromLatin1(format).toUpper(), readFormatNames()));
    }
    // The header's size is not always the size the decoder allocates (a GIF frame may lie far
    // outside its declared screen), so the decoder's own limit follows the memory as well.
    int limitMB = kAllocationLimitMB;
    if (availableBytes > 0)
        limitMB = int(std::min<std::uint64_t>(
            kAllocationLimitMB, std::max<std::uint64_t>(1, availableBytes / kPictureDecodeShare / (1024 * 1024))));
    reader.setAllocationLimit(limitMB);
    QSize declared = reader.size();
    if (headerSize.isValid()) declared = declared.isValid() ? declared.expandedTo(headerSize) : headerSize;
    if (!PictureFitsMemory(declared, availableBytes, error)) return {};
    QImage image = reader.read();
    // A decoder may take a missing end for grey rows; what it read is not the file.
    if (file.shrank()) return fail(kFileShrank);
    if (image.isNull()) {
        // Qt's own text for a picture past its allocation limit, or for a damaged one, says only
        // that the data cannot be read.
        const qint64 pixels = declared.isValid() ? qint64(declared.width()) * declared.height() : 0;
        if (pixels > 0 && pixels * 4 > qint64(limitMB) * 1024 * 1024)
            return fail(QStringLiteral("the picture of %1 x %2 pixels needs %3 MB to decode, more than the "
                                       "limit of %4 MB")
                            .arg(declared.width())
                            .arg(declared.height())
                            .arg((pixels * 4 + 1024 * 1024 - 1) / (1024 * 1024))
                            .arg(limitMB));
        if (reader.error() == QImageReader::InvalidDataError) {
            const QString kind = QString::fromLatin1(format).toUpper();
            if (declared.isValid())
                return fail(QStringLiteral("the %1 file is damaged: its picture of %2 x %3 pixels cannot be decoded")
                                .arg(kind)
                                .arg(declared.width())
                                .arg(declared.height()));
            return fail(QStringLiteral("the %1 file is damaged: its picture cannot be decoded").arg(kind));
        }
        return fail(reader.errorString());
    }
    // What was decoded, not what the file declared, stays in memory.
    if (image.size() != declared && !PictureFitsMemory(image.size(), availableBytes, error)) return {};
    return image;
}

QImage readPictureWhileWaiting(const QString& path, const PictureReadWait& wait, QString* error, bool* cancelled,
                               std::uint64_t availableBytes) {
    if (cancelled) *cancelled = false;
    // The reading process finds the module where this program does; a missing one is told here.
    if (looksLikePdf(path) && !LoadPdfModule(error)) return {};
    if (availableBytes == 0) availableBytes = MemoryInfo::availableMemory();
    return ReadPictureInChild(path, wait, availableBytes, error, cancelled);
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
    return writePictureAs(image, path, QFileInfo(path).suffix().toLower().toLatin1(), jpegQuality, error);
}

bool writePictureAs(const QImage& image, const QString& path, const QByteArray& format, int jpegQuality,
                    QString* error) {
    QString writerError;
    // Through a temporary file in the same folder: a failed save leaves the old picture whole.
    const bool saved = SaveFileAtomically(
        path,
        [&](QIODevice& device) {
            QImageWriter writer(&device, format);
            if (format == "jpg" || format == "jpeg") writer.setQuality(std::clamp(jpegQuality, 0, 100));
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
    const QList<QByteArray> available = QImageReader::supportedImageFormats();
    QStringList out;
    for (const ReadFormat& f : readFormats())
        if (available.contains(QByteArray(f.name))) out.append(f.extensions);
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
