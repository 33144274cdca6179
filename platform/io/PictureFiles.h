#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

namespace tv::io {

// Picture files: everything Qt's image plug-ins read (JPEG, PNG, BMP, GIF, ICO, TIFF, WebP, ...)
// and the first page of a PDF document. Readers never trust sizes in the file: Qt's allocation
// limit and our own page cap bound the memory a file can ask for.

// The first picture of the file, or a null image with the reason in error.
QImage readPicture(const QString& path, QString* error = nullptr);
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
