#include "platform/graphics/regions/RegionRuns.h"

#include <algorithm>
#include <atomic>
#include <opencv2/core/utility.hpp>

namespace tv {

namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFFu;

// Calls f(x1, x2) for every run of pixels that are not black in a row.
template <class F> void forEachRun(const std::uint32_t* row, int w, F&& f) {
    int x = 0;
    while (x < w) {
        while (x < w && (row[x] & kRgb) == 0)
            ++x;
        if (x == w) break;
        const int start = x;
        while (x < w && (row[x] & kRgb) != 0)
            ++x;
        f(start, x - 1);
    }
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
