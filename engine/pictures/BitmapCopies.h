#pragma once
#include "platform/graphics/Bitmap32.h"
#include "platform/ui/ImageView.h"

#include <QImage>
#include <QString>

namespace tv {

class App;

// Copies between 32-bit bitmaps, image views, picture files and 24-bit bitmaps. Every copy goes
// through 24 bits: alpha is never carried over and arrives as 255.

// Any picture as a 32-bit bitmap with opaque alpha.
Bitmap32 Bitmap32From24(const QImage& image);

void Bitmap32ToView(const Bitmap32& bitmap, ui::ImageView& view);
// The same for a bitmap whose maker drew every pixel opaque, without reading its pixels.
void OpaqueBitmap32ToView(const Bitmap32& bitmap, ui::ImageView& view);
// The picture handed to the file writer.
void Bitmap32ToIO(const Bitmap32& bitmap, QImage& io);
// The bitmap takes the view's picture and size.
void ViewToBitmap32(const ui::ImageView& view, Bitmap32& bitmap);

// Reads a picture file (any readable format, PDF first page) as every picture of the program is
// read (ReadPictureFile: off the user-interface thread, bounded, cancellable). On failure the
// bitmap is left as it was and error holds the reason (io::kPictureReadCancelled when cancelled).
bool LoadImageToBitmap32(App& app, const QString& fileName, Bitmap32& bitmap, QString* error = nullptr);

} // namespace tv
