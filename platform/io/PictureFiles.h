#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace tv::io {

// Picture files: JPEG, PNG, BMP, GIF, ICO, TIFF and WebP through Qt's image plug-ins, and the
// first page of a PDF document; no other format a plug-in may read (an MNG animation can loop
// for ever). Readers never trust sizes in the file: Qt's allocation limit and our own page cap
// bound the memory a file can ask for.

// The peak memory of a source picture's load and its preview, in bytes per pixel of the
// picture, as measured (tests/shell/pictures/PictureLoadMemoryTest): the decoder's own buffers,
// the source bitmap, its working copy with the rim and the preview's copies. The figure is the
// costliest path, a picture with alpha (its mask and the mask's copies) at the widest rim
// (39 bytes); an opaque picture at the default rim takes about 18.
inline constexpr std::uint64_t kPictureLoadBytesPerPixel = 40;
// The decoder alone may take this share of the memory available (its allocation limit).
inline constexpr std::uint64_t kPictureDecodeShare = 4;

// A progressive JPEG with more scans than this is refused: real photos have about ten, encoders
// that optimise their scans a few dozen, while each scan costs a pass over the whole picture.
inline constexpr int kMaxJpegScans = 500;

// True when a picture of the size, with the copies that loading makes, fits into the memory
// available (in bytes; 0 means unknown, when only the decoder's own limit applies). Otherwise
// false with the size and the limit in why.
bool PictureFitsMemory(QSize size, std::uint64_t availableBytes, QString* why = nullptr);

inline const QString kPictureReadCancelled = QStringLiteral("cancelled");

// What a reader reports while it works.
struct PictureReadObserver {
    std::function<void()> opened;                                  // the file is open, its size taken
    std::function<void(qint64 bytesRead, qint64 totalBytes)> progress; // how far the file has been read
};

// The first picture of the file, or a null image with the reason in error. Only regular files
// in the formats the open dialog offers are read, decided by their content; the picture's
// declared size, and the size it decodes to, are checked against the memory available
// (availableBytes 0: the system's figure is read). A file that becomes shorter while it is read
// is refused, never read past its end.
QImage readPicture(const QString& path, QString* error = nullptr, std::uint64_t availableBytes = 0,
                   const PictureReadObserver* observer = nullptr);

// What the thread waiting for a picture does meanwhile.
struct PictureReadWait {
    std::function<void()> pump;            // lets pending window messages run
    std::function<bool()> cancelRequested; // asked between pumps
    std::function<void(int percent)> progress; // how much of the file has been read
    int intervalMs = 15;
    int timeLimitMs = 0; // a read still running then is stopped and reported; 0: none
};
// Reads the picture in a process of its own (PictureReadProcess.h); the calling thread pumps,
// reports progress and passes a cancel on, and the process is ended at once on a cancel or at
// the time limit. cancelled tells a cancel from a failure.
QImage readPictureWhileWaiting(const QString& path, const PictureReadWait& wait, QString* error = nullptr,
                               bool* cancelled = nullptr, std::uint64_t availableBytes = 0);

// A picture of the program's own (a resource or its own file) in a known format ("png",
// "jpeg"), read by that format's reader alone: a reader that may find the format from the
// contents loads every image plugin, and the libraries they need, to ask it first. A null picture
// with error set when it cannot be read.
QImage readOwnPicture(const QString& path, const QByteArray& format, QString* error = nullptr);

// The number of scans (start-of-scan segments) of a JPEG file's bytes, counted up to limit + 1;
// -1 when the bytes are not a JPEG stream.
int CountJpegScans(const QByteArray& bytes, int limit = kMaxJpegScans);
// Writes in the format of the file's extension; jpegQuality applies to JPEG (0..100).
bool writePicture(const QImage& image, const QString& path, int jpegQuality = 90, QString* error = nullptr);
// The same in the given format ("bmp", "jpg", ...) whatever the name's extension.
bool writePictureAs(const QImage& image, const QString& path, const QByteArray& format, int jpegQuality,
                    QString* error);

// Lower-case extensions without the dot.
QStringList readablePictureExtensions();
QStringList writablePictureExtensions();
bool canWritePictureExtension(const QString& path);

// Qt file dialog filters: the open dialog offers what can be read, the save dialog what can be
// written.
QString openPictureFilter();
QString savePictureFilter();

// Resolution of a PDF page as a picture, and the largest side it may take.
inline constexpr double kPdfDotsPerInch = 150.0;
inline constexpr int kPdfMaxSide = 10000;

} // namespace tv::io
