#include "platform/graphics/Bitmap32.h"

#include "platform/graphics/Canvas.h"

namespace tv {

Bitmap32::Bitmap32(int width, int height, Pixel32 fill) {
    setSize(width, height, fill);
}

Bitmap32 Bitmap32::fromImage(const QImage& image) {
    Bitmap32 b;
    if (!image.isNull()) b.image_ = image.convertToFormat(QImage::Format_ARGB32);
    return b;
}

void Bitmap32::setSize(int width, int height, Pixel32 fill) {
    if (width <= 0 || height <= 0) {
        image_ = QImage();
        return;
    }
    if (image_.width() != width || image_.height() != height || image_.format() != QImage::Format_ARGB32)
        image_ = QImage(width, height, QImage::Format_ARGB32);
    this->fill(fill);
}

void Bitmap32::fill(Pixel32 pixel) {
    if (image_.isNull()) return;
    // Pixels shared with another copy (a view's picture) are not copied only to be overwritten.
    if (!image_.isDetached()) image_ = QImage(image_.size(), image_.format());
    image_.fill(pixel.value);
}

cv::Mat Bitmap32::mat() {
    if (isEmpty()) return {};
    // bits() first: a picture that shares its pixels is copied there, and the copy's rows may be
    // spaced differently (a view into a wider picture).
    uchar* bits = image_.bits();
    return cv::Mat(height(), width(), CV_8UC4, bits, std::size_t(image_.bytesPerLine()));
}

cv::Mat Bitmap32::mat() const {
    if (isEmpty()) return {};
    return cv::Mat(height(), width(), CV_8UC4, const_cast<uchar*>(image_.constBits()),
                   std::size_t(image_.bytesPerLine()));
}

QImage Bitmap32::to24() const {
    if (isEmpty()) return {};
    return image_.convertToFormat(QImage::Format_RGB32);
}

} // namespace tv
