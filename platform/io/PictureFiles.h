#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tv::io {

// Picture files: everything Qt's image plug-ins read (JPEG, PNG, BMP, GIF, ICO, TIFF, WebP, ...)
// and the first page of a PDF document. Readers never trust sizes in the file: Qt's allocation
// limit and our own page cap bound the memory a file can ask for.

// Loading a source picture keeps about this many 32-bit copies of it at once (the decoded
// picture, the source bitmap and its working copy with the rim).
inline constexpr int kPictureLoadCopies = 3;

// True when a picture of the size, with the copies that loading makes, fits into the memory
// available (in bytes; 0 means unknown, when only the decoder's own limit applies). Otherwise
// false with the size and the limit in why.
bool PictureFitsMemory(QSize size, std::uint64_t availableBytes, QString* why = nullptr);

// The first picture of the file, or a null image with the reason in error. Only regular files
// are opened, and the picture's declared size is checked against the memory available before
// it is decoded (availableBytes 0: the system's figure is read).
QImage readPicture(const QString& path, QString* error = nullptr, std::uint64_t availableBytes = 0);
// Writes in the format of the file's extension; jpegQuality applies to JPEG (0..100).
bool writePicture(const QImage& image, const QString& path, int jpegQuality = 90, QString* error = nullptr);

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
