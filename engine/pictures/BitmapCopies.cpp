#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/PictureReading.h"

#include "platform/io/PictureFiles.h"

#include <cstdint>

namespace tv {

Bitmap32 Bitmap32From24(const QImage& image) {
    if (image.isNull()) return {};
    // RGB32 keeps the colour bytes and forces alpha to 255; ARGB32 then has the same bytes.
    return Bitmap32::fromImage(image.convertToFormat(QImage::Format_RGB32));
}

namespace {

bool opaque(const Bitmap32& bitmap) {
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint32_t* row = bitmap.scanLine(y);
        std::uint32_t all = 0xFF000000u;
        for (int x = 0; x < bitmap.width(); ++x)
            all &= row[x];
        if (all != 0xFF000000u) return false;
    }
    return true;
}

// The bitmap's own pixels seen as a 24-bit picture: the view holds a reference to them, so a
// later change of the bitmap copies it first and the view keeps what it was given.
QImage sharedOpaque(const Bitmap32& bitmap) {
    auto* keep = new QImage(bitmap.image());
    return QImage(
        keep->constBits(), keep->width(), keep->height(), keep->bytesPerLine(), QImage::Format_RGB32,
        [](void* image) { delete static_cast<QImage*>(image); }, keep);
}

} // namespace

void Bitmap32ToView(const Bitmap32& bitmap, ui::ImageView& view) {
    // An opaque bitmap has the 24-bit bytes already: the view shares them instead of a copy.
    if (!bitmap.isEmpty() && opaque(bitmap))
        view.setPicture(sharedOpaque(bitmap));
    else
        view.setPicture(bitmap.to24());
}

void Bitmap32ToIO(const Bitmap32& bitmap, QImage& io) {
    io = bitmap.to24();
}

void ViewToBitmap32(const ui::ImageView& view, Bitmap32& bitmap) {
    bitmap = Bitmap32From24(view.picture());
}

bool LoadImageToBitmap32(App& app, const QString& fileName, Bitmap32& bitmap, QString* error) {
    PictureFileRead read = ReadPictureFile(app, fileName);
    if (read.image.isNull()) {
        if (error) *error = read.cancelled ? io::kPictureReadCancelled : read.error;
        return false;
    }
    bitmap = Bitmap32From24(read.image);
    return true;
}

} // namespace tv
