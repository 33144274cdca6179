#include "platform/graphics/regions/RegionRuns.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <opencv2/core/utility.hpp>

#if defined(__x86_64__) || defined(__i386__)
#define TV_X86_VECTORS 1
#include <immintrin.h>
#endif

namespace tv {

namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFFu;

// Bit i set for each of the n pixels (at most 64) that is not black.
inline std::uint64_t notBlackBits(const std::uint32_t* row, int n) {
    std::uint64_t bits = 0;
    int i = 0;
#ifdef TV_X86_VECTORS
    const __m128i rgb = _mm_set1_epi32(int(kRgb)), zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const int black = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(p, rgb), zero)));
        bits |= std::uint64_t(~black & 0xF) << i;
    }
#endif
    for (; i < n; ++i)
        bits |= std::uint64_t((row[i] & kRgb) != 0) << i;
    return bits;
}

// Calls f(x1, x2) for every run of pixels that are not black in a row, 64 pixels' bits at a time.
template <class F> void forEachRun(const std::uint32_t* row, int w, F&& f) {
    bool inRun = false;
    int start = 0;
    for (int base = 0; base < w; base += 64) {
        const int n = std::min(64, w - base);
        const std::uint64_t notBlack = notBlackBits(row + base, n);
        const std::uint64_t black = ~notBlack & (n == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1);
        int at = 0; // the first pixel of this word not looked at yet
        while (at < n) {
            const std::uint64_t next = (inRun ? black : notBlack) >> at;
            if (!next) break;
            at += std::countr_zero(next);
            if (inRun)
                f(start, base + at - 1);
            else
                start = base + at;
            inRun = !inRun;
        }
    }
    if (inRun) f(start, w - 1);
}

} // namespace

int RegionRuns::find(int i) {
    while (parent_[std::size_t(i)] != i) {
        parent_[std::size_t(i)] = parent_[std::size_t(parent_[std::size_t(i)])];
        i = parent_[std::size_t(i)];
    }
    return i;
}

void RegionRuns::unite(int a, int b) {
    a = find(a);
    b = find(b);
    if (a == b) return;
    // The smaller index becomes the root: the result does not depend on the order of unions
    // within a row.
    if (a < b)
        parent_[std::size_t(b)] = a;
    else
        parent_[std::size_t(a)] = b;
}

void RegionRuns::uniteRows(int y) {
    int i = rowBegin(y - 1), j = rowBegin(y);
    const int ie = rowEnd(y - 1), je = rowEnd(y);
    while (i < ie && j < je) {
        const Run& a = runs_[std::size_t(i)];
        const Run& b = runs_[std::size_t(j)];
        if (a.x2 < b.x1) {
            ++i;
        } else if (b.x2 < a.x1) {
            ++j;
        } else {
            unite(i, j);
            if (a.x2 < b.x2)
                ++i;
            else
                ++j;
        }
    }
}

void RegionRuns::indexRow(int y) {
    int* strip = firstInStrip_.data() + std::size_t(y) * std::size_t(strips_);
    int i = rowBegin(y);
    const int end = rowEnd(y);
    for (int k = 0; k < strips_; ++k) {
        while (i < end && runs_[std::size_t(i)].x2 < (k << kStripShift))
            ++i;
        strip[k] = i;
    }
}

void RegionRuns::build(const Bitmap32& bitmap, const std::function<void(int y)>& eachRow) {
    w_ = bitmap.width();
    h_ = bitmap.height();
    regions_ = 0;
    strips_ = (std::max(w_, 0) + (1 << kStripShift) - 1) >> kStripShift;
    rowStart_.assign(std::size_t(std::max(h_, 0)) + 1, 0);
    runs_.clear();
    if (bitmap.isEmpty()) return;

    // Rows in bands, each read once: a band's runs go to its own list first, then to their place
    // in the whole list, where they are united in parallel (their parents stay in the band); the
    // rows where two bands meet are united afterwards.
    const int bandRows = std::max(32, h_ / std::max(1, 4 * cv::getNumThreads()));
    const int bands = (h_ + bandRows - 1) / bandRows;
    if (bandRuns_.size() < std::size_t(bands)) bandRuns_.resize(std::size_t(bands));
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& r) {
        for (int b = r.start; b < r.end; ++b) {
            std::vector<Run>& list = bandRuns_[std::size_t(b)];
            list.clear();
            const int y1 = b * bandRows, y2 = std::min(h_, y1 + bandRows);
            for (int y = y1; y < y2; ++y) {
                const std::size_t before = list.size();
                forEachRun(bitmap.scanLine(y), w_, [&list](int x1, int x2) { list.push_back({x1, x2}); });
                rowStart_[std::size_t(y) + 1] = int(list.size() - before);
                if (eachRow) eachRow(y);
            }
        }
    });
    for (int y = 0; y < h_; ++y)
        rowStart_[std::size_t(y) + 1] += rowStart_[std::size_t(y)];
    const std::size_t total = std::size_t(rowStart_[std::size_t(h_)]);
    runs_.resize(total);
    parent_.resize(total);
    firstInStrip_.resize(std::size_t(h_) * std::size_t(strips_));
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& r) {
        for (int b = r.start; b < r.end; ++b) {
            const int y1 = b * bandRows, y2 = std::min(h_, y1 + bandRows);
            const std::vector<Run>& list = bandRuns_[std::size_t(b)];
            const int first = rowBegin(y1);
            std::copy(list.begin(), list.end(), runs_.begin() + first);
            for (int i = first; i < first + int(list.size()); ++i)
                parent_[std::size_t(i)] = i;
            for (int y = y1; y < y2; ++y) {
                indexRow(y);
                if (y > y1) uniteRows(y);
            }
        }
    });
    for (int b = 1; b < bands; ++b)
        uniteRows(b * bandRows);

    numberRegions(bandRows, bands);
}

void RegionRuns::numberRegions(int bandRows, int bands) {
    // Regions numbered in the order of their first run: a region's root is its first run (a union
    // keeps the smaller root) and a run's parent never lies after it (path halving only shortens),
    // so going up from the first run every parent already holds its region. Each band's runs are
    // numbered side by side from the count of roots in the bands above; a run whose parent lies in
    // an earlier band holds that run, and those are resolved afterwards.
    const std::size_t total = parent_.size();
    region_.resize(total);
    bandRoots_.assign(std::size_t(bands) + 1, 0);
    auto bandEnds = [&](int b) {
        return std::pair{rowBegin(b * bandRows), rowBegin(std::min(h_, (b + 1) * bandRows))};
    };
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& r) {
        for (int b = r.start; b < r.end; ++b) {
            const auto [first, end] = bandEnds(b);
            int roots = 0;
            for (int i = first; i < end; ++i)
                roots += parent_[std::size_t(i)] == i;
            bandRoots_[std::size_t(b) + 1] = roots;
        }
    });
    for (int b = 0; b < bands; ++b)
        bandRoots_[std::size_t(b) + 1] += bandRoots_[std::size_t(b)];
    regions_ = bandRoots_[std::size_t(bands)];
    // region_[i] >= 0: the region; otherwise -1 - j, the same region as run j of an earlier band.
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& r) {
        for (int b = r.start; b < r.end; ++b) {
            const auto [first, end] = bandEnds(b);
            int next = bandRoots_[std::size_t(b)];
            for (int i = first; i < end; ++i) {
                const int p = parent_[std::size_t(i)];
                region_[std::size_t(i)] = p == i ? next++ : p >= first ? region_[std::size_t(p)] : -1 - p;
            }
        }
    });
    // A run of an earlier band holds either its region or a run further up, while other bands
    // resolve theirs: each look-up follows the runs up to a region.
    cv::parallel_for_(cv::Range(1, std::max(bands, 1)), [&](const cv::Range& r) {
        for (int b = r.start; b < r.end; ++b) {
            const auto [first, end] = bandEnds(b);
            for (int i = first; i < end; ++i) {
                const std::atomic_ref<int> region(region_[std::size_t(i)]);
                int v = region.load(std::memory_order_relaxed);
                if (v >= 0) continue;
                while (v < 0)
                    v = std::atomic_ref<int>(region_[std::size_t(-1 - v)]).load(std::memory_order_relaxed);
                region.store(v, std::memory_order_relaxed);
            }
        }
    });
    parent_.swap(region_);
}

int RegionRuns::regionAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return -1;
    const int i = firstRunFrom(y, x);
    if (i == rowEnd(y) || runs_[std::size_t(i)].x1 > x) return -1;
    return regionOfRun(i);
}

} // namespace tv
