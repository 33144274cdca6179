/*
 * Draws a batch of collected lines into a bitmap, horizontal bands side by side on several
 * threads. flush() first sorts the indices of the lines by band, then each band draws its own rows
 * only. No two threads are given the same rows, and lines that cross keep their order from lines_.
 */
#include "platform/graphics/BandedLines.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <utility>

namespace tv::raster {

BandedLines::BandedLines(Bitmap32& bitmap)
    : rows_(bitmap), bands_((rows_.height + kBandRows - 1) / kBandRows) {
    lines_.reserve(kBatch);
}

void BandedLines::flush() {
    if (lines_.empty()) return;
    // The lines of each band in their order (a counting sort keeps it); the rows a line may touch
    // reach its width beyond both ends.
    start_.assign(std::size_t(bands_) + 1, 0);
    auto bandRange = [&](const Line& s) {
        const int lo = std::min(s.y0, s.y1) - s.width - 1, hi = std::max(s.y0, s.y1) + s.width + 1;
        // Outside the bitmap: a first band above the last makes the loops over bands skip the
        // line.
        if (hi < 0 || lo >= rows_.height) return std::pair{1, 0};
        return std::pair{std::max(lo, 0) / kBandRows, std::min(hi, rows_.height - 1) / kBandRows};
    };
    for (const Line& s : lines_) {
        const auto [b1, b2] = bandRange(s);
        // Counted one place further on, so that the running sum gives starts: counts 2, 0, 3
        // become 0, 2, 2, 5.
        for (int b = b1; b <= b2; ++b)
            ++start_[std::size_t(b) + 1];
    }
    for (int b = 0; b < bands_; ++b)
        start_[std::size_t(b) + 1] += start_[std::size_t(b)];
    lists_.resize(std::size_t(start_.back()));
    // A copy to advance while filling, as the drawing still needs start_ unchanged.
    next_.assign(start_.begin(), start_.end() - 1);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto [b1, b2] = bandRange(lines_[i]);
        for (int b = b1; b <= b2; ++b)
            lists_[std::size_t(next_[std::size_t(b)]++)] = std::uint32_t(i);
    }
    cv::parallel_for_(cv::Range(0, bands_), [&](const cv::Range& range) {
        for (int b = range.start; b < range.end; ++b) {
            const int from = b * kBandRows, to = from + kBandRows;
            for (int k = start_[std::size_t(b)]; k < start_[std::size_t(b) + 1]; ++k) {
                const Line& s = lines_[lists_[std::size_t(k)]];
                lineRows(rows_, s.x0, s.y0, s.x1, s.y1, s.pixel, s.width, from, to);
            }
        }
    });
    lines_.clear();
}

} // namespace tv::raster
