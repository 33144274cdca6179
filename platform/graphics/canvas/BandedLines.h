#pragma once
#include "platform/graphics/canvas/Raster.h"
#include "platform/graphics/canvas/RowBands.h"

#include <cstddef>
#include <vector>

namespace tv::raster {

// Draws a list of lines (raster::line's pixels, in bitmap coordinates) in their order, in bands
// of rows side by side: every band draws the lines that reach it in the same order, so each pixel
// ends in the colour of the last line that covers it, as drawn one by one. Lines are held until
// flush(), or until a batch is full. The bitmap must keep its pixels (no copy, resize or
// reassignment) while lines are held.
class BandedLines {
public:
    explicit BandedLines(Bitmap32& bitmap);
    void add(int x0, int y0, int x1, int y1, Pixel32 pixel, int width) {
        lines_.push_back({x0, y0, x1, y1, pixel, width});
        if (lines_.size() == kBatch) flush();
    }
    // The next flush first fills each band's rows with the pixel, just before its lines are drawn
    // there (while they are in the caches), so the bitmap's pixels need not be set before: the
    // pixels of a fill of the whole bitmap and then the lines.
    void fillFirst(Pixel32 pixel) {
        fill_ = pixel;
        filling_ = true;
    }
    // Draws the lines held.
    void flush();

private:
    struct Line {
        int x0, y0, x1, y1;
        Pixel32 pixel;
        int width;
    };
    static constexpr int kBandRows = 64;
    // Lines taken at a time: their list stays small while each batch keeps the threads busy.
    static constexpr std::size_t kBatch = std::size_t(1) << 17;

    const PixelRows rows_;
    std::vector<Line> lines_;
    RowBands bands_;
    Pixel32 fill_;
    bool filling_ = false;
};

} // namespace tv::raster
