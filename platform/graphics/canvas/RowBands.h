#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace tv::raster {

// Draws a list of items in bands of rows side by side, each band the items that reach it in the
// list's order: where each item is drawn limited to a band's rows, every pixel ends as drawing the
// items one by one in that order leaves it. Its lists are kept from one run to the next. rowsOf is
// called from several threads at once.
class RowBands {
public:
    // rowsOf(i): the first and the last row item i may touch (beyond [0, height) is allowed);
    // draw(i, from, to): item i limited to the rows [from, to); before(from, to), when given, on
    // every band's rows before its first item (also for a band without one, and with no items).
    void run(int height, int bandRows, int count, const std::function<std::pair<int, int>(int)>& rowsOf,
             const std::function<void(int item, int from, int to)>& draw,
             const std::function<void(int from, int to)>& before = {});

private:
    std::vector<std::pair<int, int>> itemBands_; // each item's first and last band
    std::vector<int> chunkNext_;                 // per chunk of items and band: its next place
    std::vector<int> start_, lists_;
};

} // namespace tv::raster
