#include "platform/graphics/canvas/RowBands.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>

namespace tv::raster {

void RowBands::run(int height, int bandRows, int count, const std::function<std::pair<int, int>(int)>& rowsOf,
                   const std::function<void(int item, int from, int to)>& draw) {
    if (height <= 0 || count <= 0) return;
    const int bands = (height + bandRows - 1) / bandRows;
    auto bandsOf = [&](int i) {
        const auto [first, last] = rowsOf(i);
        if (last < 0 || first >= height) return std::pair{1, 0};
        return std::pair{std::max(first, 0) / bandRows, std::min(last, height - 1) / bandRows};
    };
    // The items of each band in their order (a counting sort keeps it).
    start_.assign(std::size_t(bands) + 1, 0);
    for (int i = 0; i < count; ++i) {
        const auto [b1, b2] = bandsOf(i);
        for (int b = b1; b <= b2; ++b)
            ++start_[std::size_t(b) + 1];
    }
    for (int b = 0; b < bands; ++b)
        start_[std::size_t(b) + 1] += start_[std::size_t(b)];
    lists_.resize(std::size_t(start_.back()));
    next_.assign(start_.begin(), start_.end() - 1);
    for (int i = 0; i < count; ++i) {
        const auto [b1, b2] = bandsOf(i);
        for (int b = b1; b <= b2; ++b)
            lists_[std::size_t(next_[std::size_t(b)]++)] = i;
    }
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& range) {
        for (int b = range.start; b < range.end; ++b) {
            const int from = b * bandRows, to = std::min(height, from + bandRows);
            for (int k = start_[std::size_t(b)]; k < start_[std::size_t(b) + 1]; ++k)
                draw(lists_[std::size_t(k)], from, to);
        }
    });
}

} // namespace tv::raster
