#pragma once
#include "core/Numbers.h"
#include "platform/graphics/Color.h"

#include <algorithm>

namespace tv {

// Where a cell's colour is read: every second pixel of the 20 x 20 square from (x - 10, y - 10)
// that lies inside the result and the source and outside the rim band. Rows and columns run from
// the first to the last, inclusive, in steps of kStep (none when the last is below the first).
struct SampleWindow {
    static constexpr int kHalf = 10;
    static constexpr int kStep = 2;
    int row0 = 0, row1 = -1, col0 = 0, col1 = -1;
};

namespace detail {
// The first of from, from + kStep, ... that is at least `least`: the steps keep their parity.
inline int firstStepFrom(int from, int least) {
    if (from >= least) return from;
    const int s = SampleWindow::kStep;
    return from + (least - from + s - 1) / s * s;
}
} // namespace detail

inline SampleWindow SampleWindowOf(int resultW, int resultH, int sourceW, int sourceH, int x, int y,
                                   int rim) {
    SampleWindow s;
    s.row0 = detail::firstStepFrom(std::max(y - SampleWindow::kHalf, 0), rim);
    s.row1 = std::min({y + SampleWindow::kHalf - 1, std::min(resultH, sourceH) - 1, resultH - rim - 1});
    s.col0 = detail::firstStepFrom(std::max(x - SampleWindow::kHalf, 0), rim);
    s.col1 = std::min({x + SampleWindow::kHalf - 1, std::min(resultW, sourceW) - 1, resultW - rim - 1});
    return s;
}

// What a cell sampled: how many pixels, and their mean when there were any.
struct CellSample {
    int count = 0;
    Color mean;
};

// The sum of the source pixels a cell samples; the mean rounds each channel. The sums are single
// precision by definition; a window's at most 100 samples of at most 255 keep them whole numbers
// far below 2^24, where single precision is exact, so they are added as integers.
struct SampleSum {
    int r = 0, g = 0, b = 0;
    int n = 0;

    void add(Pixel32 p) {
        r += p.red();
        g += p.green();
        b += p.blue();
        ++n;
    }
    // Only for n > 0.
    Color mean() const {
        return Color::fromRgb(Round(float(r) / float(n)) & 255, Round(float(g) / float(n)) & 255,
                              Round(float(b) / float(n)) & 255);
    }
    CellSample sample() const { return n > 0 ? CellSample{n, mean()} : CellSample{}; }
};
static_assert((2 * SampleWindow::kHalf / SampleWindow::kStep) * (2 * SampleWindow::kHalf / SampleWindow::kStep) *
                  255 <
              (1 << 24));

} // namespace tv
