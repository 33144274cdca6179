#include "platform/graphics/canvas/RowBands.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <cstdint>

namespace tv::raster {

namespace {

// Items a chunk of the sort takes at least: fewer are not worth a thread's wake-up.
constexpr int kChunkItems = 4096;
constexpr int kMaxChunks = 64;

} // namespace

void RowBands::run(int height, int bandRows, int count, const std::function<std::pair<int, int>(int)>& rowsOf,
                   const std::function<void(int item, int from, int to)>& draw,
                   const std::function<void(int from, int to)>& before) {
    if (height <= 0) return;
    const int bands = (height + bandRows - 1) / bandRows;
    if (count <= 0) {
        if (before)
            cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& range) {
                for (int b = range.start; b < range.end; ++b)
                    before(b * bandRows, std::min(height, (b + 1) * bandRows));
            });
        return;
    }
    // The items of each band in their order, by a counting sort in chunks of items side by side:
    // each chunk finds and counts its items' bands on its own, and within every band the chunks
    // take their places in the chunks' order, which is the items' order.
    const int chunks = std::clamp(count / kChunkItems, 1, kMaxChunks);
    auto chunkItems = [&](int c) {
        return std::pair{int(std::int64_t(count) * c / chunks), int(std::int64_t(count) * (c + 1) / chunks)};
    };
    const std::size_t nb = std::size_t(bands);
    itemBands_.resize(std::size_t(count));
    chunkNext_.assign(std::size_t(chunks) * nb, 0);
    cv::parallel_for_(cv::Range(0, chunks), [&](const cv::Range& r) {
        for (int c = r.start; c < r.end; ++c) {
            int* const counts = chunkNext_.data() + std::size_t(c) * nb;
            const auto [i1, i2] = chunkItems(c);
            for (int i = i1; i < i2; ++i) {
                const auto [first, last] = rowsOf(i);
                std::pair<int, int>& b = itemBands_[std::size_t(i)];
                b = last < 0 || first >= height
                        ? std::pair{1, 0}
                        : std::pair{std::max(first, 0) / bandRows, std::min(last, height - 1) / bandRows};
                for (int k = b.first; k <= b.second; ++k)
                    ++counts[k];
            }
        }
    });
    // Each chunk's count in a band becomes the place of its first item there.
    start_.resize(nb + 1);
    int placed = 0;
    for (std::size_t b = 0; b < nb; ++b) {
        start_[b] = placed;
        for (int c = 0; c < chunks; ++c) {
            int& slot = chunkNext_[std::size_t(c) * nb + b];
            const int n = slot;
            slot = placed;
            placed += n;
        }
    }
    start_[nb] = placed;
    lists_.resize(std::size_t(placed));
    cv::parallel_for_(cv::Range(0, chunks), [&](const cv::Range& r) {
        for (int c = r.start; c < r.end; ++c) {
            int* const next = chunkNext_.data() + std::size_t(c) * nb;
            const auto [i1, i2] = chunkItems(c);
            for (int i = i1; i < i2; ++i) {
                const std::pair<int, int> b = itemBands_[std::size_t(i)];
                for (int k = b.first; k <= b.second; ++k)
                    lists_[std::size_t(next[k]++)] = i;
            }
        }
    });
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& range) {
        for (int b = range.start; b < range.end; ++b) {
            const int from = b * bandRows, to = std::min(height, from + bandRows);
            if (before) before(from, to);
            for (int k = start_[std::size_t(b)]; k < start_[std::size_t(b) + 1]; ++k)
                draw(lists_[std::size_t(k)], from, to);
        }
    });
}

} // namespace tv::raster
