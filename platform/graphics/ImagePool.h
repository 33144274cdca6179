#pragma once
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tv {

// Pictures kept after use, so that the next picture of the same size is made in pages already
// touched instead of fresh ones (the first touch of a fresh page costs more than drawing into it).
// A kept picture may still be shared (a view shows it): it is handed out again only once the pool
// holds its last reference, so writing to it neither copies it nor changes what the other holder
// shows.
class ImagePool {
public:
    explicit ImagePool(std::size_t capacity) : capacity_(capacity) {}

    // Keeps a reference (once however often it is given); past the capacity the longest kept goes.
    void keep(const QImage& image);
    // A picture of that size and format that nothing else holds, out of the pool (its pixels are
    // those of its last use), or a new one; the pictures of other sizes that nothing else holds go.
    QImage take(int width, int height, QImage::Format format);
    // The bytes of the kept pictures that nothing else holds.
    std::uint64_t freeBytes() const;
    std::size_t size() const { return kept_.size(); }
    void clear() { kept_.clear(); }

private:
    std::size_t capacity_;
    std::vector<QImage> kept_;
};

} // namespace tv
