#include "engine/pictures/BitmapCopies.h"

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

void Bitmap32ToIO(const Bitmap32& bitmap, QImage& io) {
    io = bitmap.to24();
}

void ViewToBitmap32(const ui::ImageView& view, Bitmap32& bitmap) {
    bitmap = Bitmap32From24(view.picture());
}

bool LoadImageToBitmap32(const QString& fileName, Bitmap32& bitmap, QString* error) {
    QImage image = io::readPicture(fileName, error);
    if (image.isNull()) return false;
    bitmap = Bitmap32From24(image);
    return true;
}

bool LoadImageToBitmap(const QString& fileName, QImage& bitmap, QString* error) {
    QImage image = io::readPicture(fileName, error);
    if (image.isNull()) return false;
    bitmap = image.convertToFormat(QImage::Format_RGB32);
    return true;
}

} // namespace tv
