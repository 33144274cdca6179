/*
 * Collects lines and draws them in bands of rows, each band optionally filled just before its
 * lines.
 */
#include "platform/graphics/canvas/BandedLines.h"

#include <algorithm>
#include <functional>

namespace tv::raster {

BandedLines::BandedLines(Bitmap32& bitmap) : rows_(bitmap) {
    lines_.reserve(kBatch);
}

void BandedLines::flush() {
    // A fill still waiting is carried out even with no lines held.
    if (lines_.empty() && !filling_) return;
    std::function<void(int, int)> fill;
    if (filling_)
        fill = [this](int from, int to) {
            for (int y = from; y < to; ++y)
                std::fill_n(rows_.row(y), rows_.width, fill_.value);
        };
    filling_ = false;
    bands_.run(
        rows_.height, kBandRows, int(lines_.size()),
        [this](int i) {
            // The rows a line may touch reach its width beyond both ends.
            const Line& s = lines_[std::size_t(i)];
            // A line from row 10 to row 20 of width 3 gives 6 and 24; too narrow a range would
            // lose pixels in neighbouring bands.
            return std::pair{std::min(s.y0, s.y1) - s.width - 1, std::max(s.y0, s.y1) + s.width + 1};
        },
        [this](int i, int from, int to) {
            const Line& s = lines_[std::size_t(i)];
            lineRows(rows_, s.x0, s.y0, s.x1, s.y1, s.pixel, s.width, from, to);
        },
        fill);
    lines_.clear();
}

} // namespace tv::raster
