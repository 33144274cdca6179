// The sampling window's bounds visit exactly the pixels of the walk that skips rows and columns
// one by one: the rim band, both pictures' edges and the parity of the steps.
#include "engine/render/SampleWindow.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tv {
namespace {

using Visits = std::vector<std::pair<int, int>>;

Visits walkOneByOne(int w, int h, int sw, int sh, int x, int y, int rim) {
    Visits v;
    // The walk stops at the smaller of the two pictures, so a pixel is visited only where both
    // have one.
    const int lastRow = std::min(h, sh) - 1, lastCol = std::min(w, sw) - 1;
    // Clamping to 0 comes before stepping, so the start sets the parity: y = 3 visits rows 0, 2 to
    // 12, while y = 13 visits 3, 5 to 21.
    for (int row = std::max(y - 10, 0); row < y + 10 && row <= lastRow; row += 2) {
        // Skipped rows still count as steps: with y = 13 and rim 6, rows 3 and 5 drop out and the
        // first visit is 7, not 6.
        if (row < rim || row > h - rim - 1) continue;
        for (int col = std::max(x - 10, 0); col < x + 10 && col <= lastCol; col += 2) {
            if (col < rim || col > w - rim - 1) continue;
            v.emplace_back(row, col);
        }
    }
    return v;
}

Visits walkWindow(int w, int h, int sw, int sh, int x, int y, int rim) {
    Visits v;
    const SampleWindow s = SampleWindowOf(w, h, sw, sh, x, y, rim);
    // Both ends are inclusive, so an empty window needs a first bound above its last.
    for (int row = s.row0; row <= s.row1; row += SampleWindow::kStep)
        for (int col = s.col0; col <= s.col1; col += SampleWindow::kStep)
            v.emplace_back(row, col);
    return v;
}

TEST(SampleWindow, VisitsWhatTheOneByOneWalkVisits) {
    struct Case {
        int w, h, sw, sh;
    };
    // In the second size the source limits the columns to 44 and the board limits the rows to 39.
    const Case sizes[] = {{60, 40, 60, 40}, {60, 40, 45, 50}, {7, 5, 7, 5}, {1, 1, 1, 1}};
    for (const Case& c : sizes)
        for (int rim : {0, 1, 3, 6, 30})
            for (int y = -12; y <= c.h + 12; ++y)
                for (int x = -12; x <= c.w + 12; ++x)
                    ASSERT_EQ(walkWindow(c.w, c.h, c.sw, c.sh, x, y, rim),
                              walkOneByOne(c.w, c.h, c.sw, c.sh, x, y, rim))
                        << c.w << "x" << c.h << " source " << c.sw << "x" << c.sh << " at (" << x << ", " << y
                        << ") rim " << rim;
}

} // namespace
} // namespace tv
