#include "engine/boards/PatternExtractor.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// A line that repeats every `period` (at most 40) pixels; values of different phases are at
// least 6 apart, so they never match at tolerance 5.
std::vector<int> periodicLine(int n, int period) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int x = 0; x < n; ++x)
        v[std::size_t(x)] = (x % period) * 6 + 10;
    return v;
}

TEST(RepeatPeriodTest, FindsTheSmallestPeriodNotItsMultiples) {
    EXPECT_EQ(FindRepeatPeriod(periodicLine(400, 40), {95, 5}), 40);
    EXPECT_EQ(FindRepeatPeriod(periodicLine(300, 30), {95, 5}), 30);
}

struct ToleranceCase {
    int tolerance;
    int period; // 0: no period found
};

class RepeatToleranceTest : public ::testing::TestWithParam<ToleranceCase> {};

// Every other copy of the 40-pixel period is 5 brighter. Two values match when they differ by
// less than the tolerance: 5 apart match from tolerance 6, so below that only the exact repeat
// of 80 matches, and tolerance 0 matches nothing, not even an exact repeat.
TEST_P(RepeatToleranceTest, MatchesValuesCloserThanTheTolerance) {
    const ToleranceCase c = GetParam();
    std::vector<int> shaded = periodicLine(400, 40);
    for (int x = 0; x < 400; ++x)
        shaded[std::size_t(x)] += (x / 40) % 2 * 5;
    EXPECT_EQ(FindRepeatPeriod(shaded, {95, c.tolerance}), c.period);
}

INSTANTIATE_TEST_SUITE_P(Bounds, RepeatToleranceTest,
                         ::testing::Values(ToleranceCase{0, 0}, ToleranceCase{1, 80},
                                           ToleranceCase{5, 80}, ToleranceCase{6, 40},
                                           ToleranceCase{10, 40}));

TEST(RepeatPeriodTest, ToleranceZeroFindsNoPeriodEvenInAnExactRepeat) {
    EXPECT_EQ(FindRepeatPeriod(periodicLine(400, 40), {95, 0}), 0);
    EXPECT_EQ(FindRepeatPeriod(std::vector<int>(10, 9), {95, 0}), 0);
    EXPECT_EQ(FindRepeatPeriod(periodicLine(400, 40), {95, 1}), 40);
}

TEST(RepeatPeriodTest, NoPeriodInAPictureWithoutRepeats) {
    std::vector<int> ramp(200);
    for (int x = 0; x < 200; ++x)
        ramp[std::size_t(x)] = x; // every shift compares values at least 10 apart
    EXPECT_EQ(FindRepeatPeriod(ramp, {95, 5}), 0);
    EXPECT_EQ(FindRepeatPeriod({}, {95, 5}), 0);
    EXPECT_EQ(FindRepeatPeriod({7}, {95, 5}), 0);
}

TEST(RepeatPeriodTest, FullScopeAndShortLinesStayInsideTheLine) {
    // Reading past the line would throw from the bounds-checked reads.
    EXPECT_NO_THROW(FindRepeatPeriod(periodicLine(100, 10), {100, 5}));
    EXPECT_EQ(FindRepeatPeriod(periodicLine(100, 10), {100, 5}), 10);
    EXPECT_NO_THROW(FindRepeatPeriod(periodicLine(50, 7), {95, 5}));
    EXPECT_EQ(FindRepeatPeriod(periodicLine(50, 7), {95, 5}), 7);
    // A flat line matches itself at every shift: the first shift (never 0) wins.
    EXPECT_EQ(FindRepeatPeriod(std::vector<int>(10, 9), {95, 1}), 1);
}

TEST(RepeatPeriodTest, ScopeZeroLeavesTheLastFifthOut) {
    int shifts = 0;
    Progress progress;
    progress.processMessages = [&] { ++shifts; };
    EXPECT_EQ(FindRepeatPeriod(periodicLine(400, 40), {0, 1}, progress), 40);
    EXPECT_EQ(shifts, 320 - 20 + 1); // shifts 20..320, the margin of 80 left out
}

TEST(RepeatPeriodTest, ReportsEachNewBest) {
    std::vector<int> bests;
    Progress progress;
    progress.readout = [&](int best) { bests.push_back(best); };
    FindRepeatPeriod(periodicLine(400, 40), {95, 5}, progress);
    ASSERT_FALSE(bests.empty());
    EXPECT_EQ(bests.back(), 40);
}

TEST(FullPatternTest, TileCountFollowsTheSourceAspect) {
    FullPatternParams p;
    p.amount = 8;
    p.sourceWidth = 1200;
    p.sourceHeight = 800;
    const TileCount c = FullPatternTiles(50, 50, p);
    EXPECT_EQ(c.across, 8);
    EXPECT_EQ(c.down, 6);
    EXPECT_EQ(FullPatternTiles(0, 50, p).across, 0);
}

TEST(FullPatternTest, OutlinesOfAFlatTileAreWhiteAndEdgesRunOverTheBorder) {
    const Bitmap32 flat(40, 30, Pixel32::fromRgb(128, 128, 128));
    const Bitmap32 out = TileOutlines(flat);
    ASSERT_EQ(out.width(), 40);
    ASSERT_EQ(out.height(), 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(out.pixel(x, y).value & 0xFFFFFFu, 0xFFFFFFu) << x << "," << y;
    // A tile black on its left half: the edge at the middle and, through the neighbour, at x 0.
    Bitmap32 half(40, 30, Pixel32::fromRgb(255, 255, 255));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x)
            half.setPixel(x, y, Pixel32::fromRgb(0, 0, 0));
    const Bitmap32 edges = TileOutlines(half);
    EXPECT_LT(edges.pixel(20, 15).red(), 128);
    EXPECT_LT(edges.pixel(0, 15).red(), 128);
    EXPECT_EQ(edges.pixel(10, 15).red(), 255);
}

TEST(FullPatternTest, FillsTheGridKeepingTheTilesShape) {
    // A 50 x 50 tile with a black square in its top-left quarter.
    Bitmap32 tile(50, 50, Pixel32::fromRgb(255, 255, 255));
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            tile.setPixel(x, y, Pixel32::fromRgb(0, 0, 0));
    FullPatternParams p;
    p.grey = false;
    p.autoCorrect = false;
    p.amount = 8;
    p.sourceWidth = 1200;
    p.sourceHeight = 800;
    p.gridCols = 60;
    p.gridRows = 30;
    p.cellSize = 10;
    const Bitmap32 full = BuildFullPattern(tile, p);
    ASSERT_EQ(full.width(), 600);
    ASSERT_EQ(full.height(), 300);
    // 8 x 6 tiles (400 x 300) scaled by 1.5 to 600 x 450, cut to the middle 300 rows: each tile is
    // 75 pixels a side, still square. Row 0 is 75 rows into the scaled picture.
    EXPECT_LT(full.pixel(10, 10).red(), 64);  // second tile row, black quarter (y 75..112)
    EXPECT_GT(full.pixel(10, 40).red(), 192); // white (y 115..150)
    EXPECT_GT(full.pixel(60, 10).red(), 192); // right half of the first tile column
    EXPECT_LT(full.pixel(80, 10).red(), 64);  // the next tile's black quarter
}

} // namespace
} // namespace tv
