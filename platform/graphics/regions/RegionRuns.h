#pragma once
#include "platform/graphics/Bitmap32.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace tv {

// The 4-connected regions of a bitmap's pixels that are not black (red, green and blue all 0),
// as runs of each row, found in one pass over the picture: what a border fill up to black from
// any seed would reach, for every seed at once. Storage is kept from one build to the next.
class RegionRuns {
public:
    struct Run {
        int x1, x2; // inclusive
    };

    // `eachRow`, when given, is called once for every row while it is read (from several
    // threads at once), for work that wants the same pass over the picture.
    void build(const Bitmap32& bitmap, const std::function<void(int y)>& eachRow = {});

    int width() const { return w_; }
    int height() const { return h_; }
    int regionCount() const { return regions_; }
    // The region of a pixel; -1 for a black pixel or one outside the bitmap.
    int regionAt(int x, int y) const;

    // Runs of row y are indexes rowBegin(y) .. rowEnd(y) - 1, left to right.
    int rowBegin(int y) const { return rowStart_[std::size_t(y)]; }
    int rowEnd(int y) const { return rowStart_[std::size_t(y) + 1]; }
    const Run& run(int i) const { return runs_[std::size_t(i)]; }
    int regionOfRun(int i) const { return parent_[std::size_t(i)]; }
    // The first run of row y that ends at or after x (rowEnd(y) when none does).
    int firstRunFrom(int y, int x) const {
        if (x < 0) return rowBegin(y);
        const int k = x >> kStripShift;
        if (k >= strips_) return rowEnd(y);
        // The answer lies between the first runs of this strip and of the next one.
        const int* strip = firstInStrip_.data() + std::size_t(y) * std::size_t(strips_);
        const auto begin = runs_.begin() + strip[k];
        const auto end = runs_.begin() + (k + 1 < strips_ ? strip[k + 1] : rowEnd(y));
        return int(std::partition_point(begin, end, [x](const Run& r) { return r.x2 < x; }) - runs_.begin());
    }

    // Asks for what firstRunFrom(y, x) reads ahead of the call: the strip's entry when `runs` is
    // false, else the runs it points at (the entry itself read, so ask for it first).
    void prefetch(int y, int x, bool runs) const {
        const int k = x >> kStripShift;
        if (x < 0 || k >= strips_) return;
        const int* entry = firstInStrip_.data() + std::size_t(y) * std::size_t(strips_) + std::size_t(k);
        if (runs)
            __builtin_prefetch(runs_.data() + *entry);
        else
            __builtin_prefetch(entry);
    }

private:
    int find(int i);
    void unite(int a, int b);
    void uniteRows(int y); // row y with row y - 1
    void indexRow(int y);
    void numberRegions(int bandRows, int bands);

    // Row y's first run that ends at or after column 64 k is firstInStrip_[y * strips_ + k]: a
    // search for a column looks only at the runs of its strip.
    static constexpr int kStripShift = 6;

    int w_ = 0, h_ = 0, regions_ = 0, strips_ = 0;
    std::vector<int> rowStart_;
    std::vector<Run> runs_;
    std::vector<int> parent_; // the union-find parents while building, then each run's region
    std::vector<int> firstInStrip_;
    std::vector<std::vector<Run>> bandRuns_; // the runs of each band of rows as it is read
    std::vector<int> region_;                // each run's region while they are numbered
    std::vector<int> bandRoots_;             // the regions that start above each band
};

} // namespace tv
