#pragma once
#include "platform/graphics/Bitmap32.h"
#include "platform/graphics/canvas/Raster.h"

#include <vector>

namespace tv {

// A disc as the canvas draws it: the ellipse inscribed in [x1, x2) x [y1, y2) in board
// coordinates, its outline in the pen and its inside in the brush.
struct PaintedDisc {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Pixel32 pen, brush;
};

// How the discs of one bitmap are drawn: the canvas's pen width rule (0 for a clear pen) and the
// board pixel at the bitmap's (0, 0).
struct DiscTarget {
    int penWidth = 1;
    int originX = 0, originY = 0;
};
// The pen width and origin that Canvas::ellipse would use on this bitmap now.
DiscTarget DiscTargetOf(const Bitmap32& bmp);

// The discs one after the other, as Canvas::ellipse draws them with a solid brush; bands of rows
// are painted side by side, each band drawing every disc that reaches it in the list's order, so
// the pixels are those of the plain loop.
void PaintDiscs(Bitmap32& bmp, const DiscTarget& target, const std::vector<PaintedDisc>& discs);

// Discs drawn in order on one bitmap, painted a batch at a time (PaintDiscs): what reads the
// bitmap must paint() first. What is still pending when the batch goes is painted then, so an
// early return leaves the bitmap as drawing disc after disc would.
class DiscBatch {
public:
    static constexpr std::size_t kDefaultSize = 1024;
    DiscBatch(Bitmap32& bmp, const DiscTarget& target, std::size_t size = kDefaultSize)
        : bmp_(bmp), target_(target), size_(size) {
        discs_.reserve(size);
    }
    DiscBatch(const DiscBatch&) = delete;
    DiscBatch& operator=(const DiscBatch&) = delete;
    ~DiscBatch() { paint(); }

    void add(const PaintedDisc& disc) {
        discs_.push_back(disc);
        if (discs_.size() >= size_) paint();
    }
    void paint() {
        PaintDiscs(bmp_, target_, discs_);
        discs_.clear();
    }

private:
    Bitmap32& bmp_;
    DiscTarget target_;
    std::size_t size_;
    std::vector<PaintedDisc> discs_;
};

} // namespace tv
