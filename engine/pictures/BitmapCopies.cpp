/*
 * Moves pictures between the 32-bit bitmap and the image forms used by views and files, with
 * Bitmap32From24 as the shared way in and the bitmap's own 24-bit conversions as the way out.
 */
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/PictureReading.h"

#include "platform/io/PictureFiles.h"

namespace tv {

Bitmap32 Bitmap32From24(const QImage& image) {
    if (image.isNull()) return {};
    // RGB32 keeps the colour bytes and forces alpha to 255; ARGB32 then has the same bytes.
    return Bitmap32::fromImage(image.convertToFormat(QImage::Format_RGB32));
}

void Bitmap32ToView(const Bitmap32& bitmap, ui::ImageView& view) {
    view.setPicture(bitmap.to24());
}

void OpaqueBitmap32ToView(const Bitmap32& bitmap, ui::ImageView& view) {
    view.setPicture(bitmap.opaqueTo24());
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
        // Cancelling also ends in a null image, so the flag decides which reason the caller gets;
        // a null error pointer is allowed.
        if (error) *error = read.cancelled ? io::kPictureReadCancelled : read.error;
        return false;
    }
    bitmap = Bitmap32From24(read.image);
    return true;
}

} // namespace tv
