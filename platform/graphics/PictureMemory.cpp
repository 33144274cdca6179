#include "platform/graphics/PictureMemory.h"

#include <cstdint>
#include <sys/mman.h>

namespace tv {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

struct Mapping {
    void* base;
    std::size_t length;
};

void unmapPicture(void* info) {
    auto* m = static_cast<Mapping*>(info);
    munmap(m->base, m->length);
    delete m;
}

// `length` bytes (a multiple of 2 MB) at a 2 MB boundary, or null: a larger mapping trimmed at
// both ends.
void* mapAligned(std::size_t length) {
    const std::size_t padded = length + kHugePage;
    void* p = mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(std::uintptr_t(kHugePage) - 1);
    if (aligned > start) munmap(p, aligned - start);
    const std::size_t tail = padded - (aligned - start) - length;
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + length), tail);
    return reinterpret_cast<void*>(aligned);
}

} // namespace

QImage NewPictureImage(int width, int height, QImage::Format format, void* (*map)(std::size_t length)) {
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (width <= 0 || height <= 0 || depth <= 0) return QImage(width, height, format);
    // QImage's own row length: whole 32-bit words.
    const std::size_t bytesPerLine = ((std::size_t(width) * std::size_t(depth) + 31) / 32) * 4;
    const std::size_t bytes = bytesPerLine * std::size_t(height);
    if (bytes < kPictureMappingFrom) return QImage(width, height, format);
    const std::size_t length = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    void* base = map(length);
    if (!base) return QImage(width, height, format);
    madvise(base, length, MADV_HUGEPAGE); // refused where the system has none: plain pages then
    auto* mapping = new Mapping{base, length};
    QImage image(static_cast<uchar*>(base), width, height, qsizetype(bytesPerLine), format, &unmapPicture,
                 mapping);
    if (image.isNull()) {
        // QImage did not take the buffer, so its clean-up will never run.
        unmapPicture(mapping);
        return QImage(width, height, format);
    }
    return image;
}

QImage NewPictureImage(int width, int height, QImage::Format format) {
    return NewPictureImage(width, height, format, &mapAligned);
}

} // namespace tv
