/*
 * Packs 32-bit pictures into runs of equal pixels and unpacks them whole or in part. Runs lie in
 * one vector as pairs of length and pixel and end with their row; rowStart_ has an entry for each
 * row and one for the end, so a row is decoded without reading those above it.
 */
#include "platform/graphics/PackedPicture.h"

#include <sys/mman.h>

#include <algorithm>

namespace tv {

namespace {

// The cleanup function gets a single pointer, but munmap needs the length as well.
struct Mapping {
    void* address;
    std::size_t bytes;
};

// Makes a picture in pages mapped for it alone, which go back to the system with its last
// reference. If the mapping fails, an ordinary QImage takes its place.
QImage mappedImage(QSize size, QImage::Format format) {
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED) return QImage(size, format);
    auto* mapping = new Mapping{address, bytes};
    QImage image(
        static_cast<uchar*>(address), size.width(), size.height(), bytesPerLine, format,
        [](void* info) {
            auto* m = static_cast<Mapping*>(info);
            munmap(m->address, m->bytes);
            delete m;
        },
        mapping);
    // A null image has taken over nothing, so the mapping is released here.
    if (image.isNull()) {
        munmap(address, bytes);
        delete mapping;
    }
    return image;
}

} // namespace

std::shared_ptr<const PackedPicture> PackedPicture::pack(const QImage& picture, std::size_t maxBytes) {
    if (picture.isNull() ||
        (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32))
        return nullptr;
    auto packed = std::make_shared<PackedPicture>();
    packed->size_ = picture.size();
    packed->format_ = picture.format();
    const int w = picture.width(), h = picture.height();
    packed->rowStart_.reserve(std::size_t(h) + 1);
    const std::size_t maxWords = maxBytes / sizeof(std::uint32_t);
    std::vector<std::uint32_t>& runs = packed->runs_;
    for (int y = 0; y < h; ++y) {
        packed->rowStart_.push_back(runs.size());
        const auto* row = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
        // Pixels A A A B B become 3, A, 2, B. A row without equal neighbours takes two words a
        // pixel, twice its plain size.
        for (int x = 0; x < w;) {
            const std::uint32_t pixel = row[x];
            const int start = x;
            while (x < w && row[x] == pixel)
                ++x;
            runs.push_back(std::uint32_t(x - start));
            runs.push_back(pixel);
        }
        // Tested after each row, so a picture that packs badly is given up early, at most one row
        // past the limit.
        if (runs.size() > maxWords) return nullptr;
    }
    packed->rowStart_.push_back(runs.size());
    runs.shrink_to_fit();
    if (packed->bytes() > maxBytes) return nullptr;
    return packed;
}

QImage PackedPicture::unpack() const {
    return unpack(QRect(QPoint(0, 0), size_));
}

QImage PackedPicture::unpack(const QRect& part) const {
    // A part reaching beyond the picture is cut to it, so the result can be smaller than asked.
    const QRect area = part.intersected(QRect(QPoint(0, 0), size_));
    if (area.isEmpty()) return {};
    QImage image = area.size() == size_ ? mappedImage(size_, format_) : QImage(area.size(), format_);
    if (image.isNull()) return {};
    const int left = area.left(), right = area.left() + area.width(); // exclusive
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y - area.top()));
        int x = 0;
        for (std::size_t r = rowStart_[std::size_t(y)]; r < rowStart_[std::size_t(y) + 1] && x < right;
             r += 2) {
            const int end = x + int(runs_[r]);
            // The run is cut to the wanted columns. For runs 3, A, 2, B and columns 2 to 3, A
            // fills the first pixel of the result and B the second.
            const int from = std::max(x, left), to = std::min(end, right);
            if (from < to) std::fill(out + (from - left), out + (to - left), runs_[r + 1]);
            x = end;
        }
    }
    return image;
}

} // namespace tv
