/*
 * Finds the connected areas of pixels that are not black in a bitmap and answers which area a
 * pixel belongs to. Building counts each row's runs, stores them in one list in row order, joins
 * runs that share a column with a run in the row above, and gives each group a number. Look-ups
 * then search one row's sorted runs. They read what the last build stored, so a bitmap changed
 * later needs a new build.
 */
#include "platform/graphics/RegionRuns.h"

#include <algorithm>
#include <opencv2/core/utility.hpp>

namespace tv {

namespace {

// The colour bits alone: a pixel with zero colour counts as black whatever its top byte holds.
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
        // Both ends are inclusive: pixels 3, 4 and 5 give f(3, 5).
        f(start, x - 1);
    }
}

} // namespace

// Each step points a run at its grandparent, so later searches are shorter. This writes parent_,
// so threads may only call it on runs that no other thread touches.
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

// Walks two sorted rows together, row y - 1 and row y, so y must be at least 1. Runs join only
// when they share a column: 2..4 above 5..7 touch at a corner and stay apart.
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
            // The run that ends first can meet nothing more; the other may still reach the next
            // one. Above 2..9, both 0..3 and 5..6 are joined to it.
            if (a.x2 < b.x2)
                ++i;
            else
                ++j;
        }
    }
}

void RegionRuns::build(const Bitmap32& bitmap, const std::function<void(int y)>& eachRow) {
    w_ = bitmap.width();
    h_ = bitmap.height();
    regions_ = 0;
    rowStart_.assign(std::size_t(std::max(h_, 0)) + 1, 0);
    runs_.clear();
    if (bitmap.isEmpty()) return;

    // Rows in bands: within a band the runs are united in parallel (their parents stay in the
    // band); the rows where two bands meet are united afterwards.
    const int bandRows = std::max(32, h_ / std::max(1, 4 * cv::getNumThreads()));
    const int bands = (h_ + bandRows - 1) / bandRows;
    cv::parallel_for_(cv::Range(0, h_), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            int n = 0;
            forEachRun(bitmap.scanLine(y), w_, [&n](int, int) { ++n; });
            rowStart_[std::size_t(y) + 1] = n;
            // Called once a row from several threads, in no fixed order. It must not change which
            // pixels are black, as the second pass has to find the same runs.
            if (eachRow) eachRow(y);
        }
    });
    // Counts become start positions: rows with 2, 0 and 3 runs give 0, 2, 2, 5.
    for (int y = 0; y < h_; ++y)
        rowStart_[std::size_t(y) + 1] += rowStart_[std::size_t(y)];
    const std::size_t total = std::size_t(rowStart_[std::size_t(h_)]);
    runs_.resize(total);
    parent_.resize(total);
    region_.resize(total);
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& r) {
        for (int b = r.start; b < r.end; ++b) {
            const int y1 = b * bandRows, y2 = std::min(h_, y1 + bandRows);
            for (int y = y1; y < y2; ++y) {
                int i = rowBegin(y);
                forEachRun(bitmap.scanLine(y), w_, [&](int x1, int x2) {
                    runs_[std::size_t(i)] = {x1, x2};
                    parent_[std::size_t(i)] = i;
                    ++i;
                });
                if (y > y1) uniteRows(y);
            }
        }
    });
    for (int b = 1; b < bands; ++b)
        uniteRows(b * bandRows);

    // Regions numbered in the order of their first run.
    const int n = int(total);
    // The roots are sought without find(), whose shortening would write parent_ while other
    // threads read it.
    cv::parallel_for_(cv::Range(0, n), [&](const cv::Range& r) {
        for (int i = r.start; i < r.end; ++i) {
            int root = i;
            while (parent_[std::size_t(root)] != root)
                root = parent_[std::size_t(root)];
            region_[std::size_t(i)] = root;
        }
    });
    // A root is its region's smallest run index, so rising order gives the numbering. From here a
    // root's parent_ entry holds its region number, and find() no longer works until the next
    // build.
    for (int i = 0; i < n; ++i)
        if (region_[std::size_t(i)] == i) parent_[std::size_t(i)] = regions_++;
    cv::parallel_for_(cv::Range(0, n), [&](const cv::Range& r) {
        for (int i = r.start; i < r.end; ++i)
            region_[std::size_t(i)] = parent_[std::size_t(region_[std::size_t(i)])];
    });
}

// The first run of row y that ends at x or later, or rowEnd(y) if there is none; y must be a row
// of the bitmap.
int RegionRuns::firstRunFrom(int y, int x) const {
    const auto begin = runs_.begin() + rowBegin(y), end = runs_.begin() + rowEnd(y);
    return int(std::partition_point(begin, end, [x](const Run& r) { return r.x2 < x; }) - runs_.begin());
}

int RegionRuns::regionAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return -1;
    const int i = firstRunFrom(y, x);
    if (i == rowEnd(y) || runs_[std::size_t(i)].x1 > x) return -1;
    return region_[std::size_t(i)];
}

} // namespace tv
