#pragma once
#include <QImage>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tv {

// A 32-bit picture kept as runs of equal pixels, row by row: a drawing of lines on a plain canvas
// takes a small part of its pixels' bytes. Nothing is lost; a part unpacks only its own rows.
class PackedPicture {
public:
    // The picture packed, or nothing when it is not 32 bits a pixel or its runs would take more
    // than maxBytes.
    static std::shared_ptr<const PackedPicture> pack(const QImage& picture, std::size_t maxBytes);

    QSize size() const { return size_; }
    QImage::Format format() const { return format_; }
    std::size_t bytes() const {
        return runs_.size() * sizeof(std::uint32_t) + rowStart_.size() * sizeof(std::size_t);
    }

    // The whole picture, in memory mapped for it alone: dropped, it goes back to the system at
    // once, where the heap would keep a large block's pages.
    QImage unpack() const;
    // The part of the picture inside it (empty outside).
    QImage unpack(const QRect& part) const;

private:
    QSize size_;
    QImage::Format format_ = QImage::Format_RGB32;
    std::vector<std::uint32_t> runs_;   // length, pixel; length, pixel; ...
    std::vector<std::size_t> rowStart_; // each row's first run (index into runs_), then the end
};

} // namespace tv
