/*
 * Holds pictures in the order they were kept and tells by QImage's reference count which are free:
 * a detached one has no holder but the pool.
 */
#include "platform/graphics/ImagePool.h"

#include <algorithm>

namespace tv {

void ImagePool::keep(const QImage& image) {
    if (image.isNull() || capacity_ == 0) return;
    // A second reference to the same pixels would keep both entries from ever counting as
    // detached.
    for (const QImage& k : kept_)
        if (k.constBits() == image.constBits()) return;
    if (kept_.size() >= capacity_) kept_.erase(kept_.begin());
    kept_.push_back(image);
}

QImage ImagePool::take(int width, int height, QImage::Format format) {
    std::erase_if(kept_, [&](const QImage& k) {
        return k.isDetached() && (k.width() != width || k.height() != height || k.format() != format);
    });
    const auto free =
        std::find_if(kept_.begin(), kept_.end(), [](const QImage& k) { return k.isDetached(); });
    if (free == kept_.end()) return QImage(width, height, format);
    // Moved, not copied, so the caller receives the only reference.
    QImage image = std::move(*free);
    kept_.erase(free);
    return image;
}

std::uint64_t ImagePool::freeBytes() const {
    std::uint64_t bytes = 0;
    for (const QImage& k : kept_)
        if (k.isDetached()) bytes += std::uint64_t(k.sizeInBytes());
    return bytes;
}

} // namespace tv
