/*
 * Checks the grid effect that covers a picture with large flat squares and splits them into finer
 * ones where it has detail. Data runs from smartGridSizes through a grid-sized source and a test
 * picture to markSmartCells, which sets marks by column, row and level; the drawing functions turn
 * those marks into a wire frame or painted squares. Level 1 is the finest, and columns, rows and
 * levels count from 1. MarkPicture runs the steps up to the marks. The drawings are also compared
 * pixel by pixel with DrawEverySquare, a plain reference that works from coarse to fine.
 */
#include "engine/effects/SmartGrid.h"
#include "tests/support/NoProgress.h"
#include "tests/engine/effects/EffectFixtures.h"

#include "core/Numbers.h"
#include "platform/graphics/canvas/Canvas.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tv {
namespace {

struct SizeCase {
    const char* name;
    int gridWidth, gridHeight, levels, amount;
    int scale, cols0, rows0, testWidth, testHeight;
};

class SmartGridSizesTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SmartGridSizesTest, FollowTheSliders) {
    const SizeCase& c = GetParam();
    // The scale is 2 to the power of levels, and the test width is cols0 times the coarsest side:
    // 8 x 32 = 256, or 3 x 1024 = 3072 at eight levels. The test height keeps the grid's
    // proportions: 256 x 3480 / 2460 gives 362.
    const SmartGridSizes s = smartGridSizes(c.gridWidth, c.gridHeight, c.levels, c.amount);
    EXPECT_EQ(s.scale, c.scale);
    EXPECT_EQ(s.cols0, c.cols0);
    EXPECT_EQ(s.rows0, c.rows0);
    EXPECT_EQ(s.testWidth, c.testWidth);
    EXPECT_EQ(s.testHeight, c.testHeight);
    // The coarsest rows always reach the bottom of the test picture.
    EXPECT_GE(s.rows0 * s.side(s.levels), s.testHeight);
}

// In SevenToOneDefaults, Round(8 / 7) = 1 row of 32 pixels would end above the test height of 37,
// so rows0 is raised to 2.
INSTANTIATE_TEST_SUITE_P(
    Table, SmartGridSizesTest,
    ::testing::Values(
        // Defaults on A4 portrait: 8 squares of 32 pixels across; r0 = Round(11.3) = 11 is raised.
        SizeCase{"DefaultsA4", 2460, 3480, 3, 32, 8, 8, 12, 256, 362},
        SizeCase{"DefaultsSquare", 1000, 1000, 3, 32, 8, 8, 8, 256, 256},
        // 48 div 256 = 0, raised to 3.
        SizeCase{"Amount24Nest8", 1000, 1000, 8, 24, 256, 3, 3, 3072, 3072},
        // 7:1 landscape: Round(3 / 7) = 0 rows would divide by zero; at least one.
        SizeCase{"SevenToOne", 1400, 200, 8, 24, 256, 3, 1, 3072, 439},
        SizeCase{"SevenToOneDefaults", 1400, 200, 3, 32, 8, 8, 2, 256, 37}),
    [](const auto& info) { return std::string(info.param.name); });

// Sides double and column counts halve with each level up, so 32 x 8 and 8 x 32 both span the
// 256-pixel test width.
TEST(SmartGridSizes, LevelOneHasAmountSquaresInARow) {
    const SmartGridSizes s = smartGridSizes(1000, 1000, 3, 32);
    EXPECT_EQ(s.side(1), 8);
    EXPECT_EQ(s.side(3), 32);
    EXPECT_EQ(s.cols(1), 32);
    EXPECT_EQ(s.cols(3), 8);
}

// The threshold is 55 - 5 x accuracy: a higher accuracy tolerates less difference, so more squares
// are split.
TEST(SmartThreshold, FallsWithAccuracy) {
    const int expected[] = {50, 45, 40, 35, 30};
    for (int a = 1; a <= 5; ++a)
        EXPECT_EQ(smartThreshold(a), expected[a - 1]) << a;
}

// A 64 x 64 picture split into halves (left/right or top/bottom) whose channel differs by diff.
Bitmap32 SplitPicture(bool vertical, int channel, int diff) {
    Bitmap32 b(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The border lies at 16, where the quadrants of the tested 32-pixel square meet, so
            // each quadrant is one flat colour and the difference between them is exactly diff.
            const bool second = vertical ? x >= 16 : y >= 16;
            int rgb[3] = {100, 100, 100};
            // One channel changes and the other two stay at 100, which shows that a single channel
            // can decide. A negative diff makes the second part darker.
            if (second) rgb[channel] += diff;
            b.setPixel(x, y, Pixel32::fromRgb(rgb[0], rgb[1], rgb[2]));
        }
    return b;
}

struct ThresholdCase {
    bool vertical;
    int channel;
    int diff;
    bool similar;
};

class QuadrantThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};

// Accuracy 5 gives threshold 30. A difference of exactly 30 still counts as similar and 31 does
// not; -31 fails too, so the sign does not matter.
TEST_P(QuadrantThresholdTest, AtAccuracyFive) {
    const ThresholdCase& c = GetParam();
    const Bitmap32 p = SplitPicture(c.vertical, c.channel, c.diff);
    // The 32-pixel square at the origin has its quadrant border at 16.
    EXPECT_EQ(QuadrantsSimilar(p, 0, 0, 32, 32, 8, smartThreshold(5)), c.similar);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuadrantThresholdTest,
    ::testing::Values(ThresholdCase{true, 0, 30, true}, ThresholdCase{true, 0, 31, false},
                      ThresholdCase{false, 1, 30, true}, ThresholdCase{false, 1, 31, false},
                      ThresholdCase{true, 2, 31, false}, ThresholdCase{false, 2, -31, false},
                      ThresholdCase{true, 1, 0, true}));

TEST(QuadrantsSimilar, ReachPastTheEdges) {
    const Bitmap32 flat = test::FlatPicture(64, 64, Pixel32::fromRgb(80, 90, 100));
    // With m = 24 a square may end up to 23 pixels past the 64-pixel picture. From 56, a side of
    // 16 ends 8 past and passes, while a side of 32 ends 24 past and fails.
    const int m = 24;
    // Within CellSizeBar - 1 past the bottom: the last row read stands in.
    EXPECT_TRUE(QuadrantsSimilar(flat, 0, 56, 16, 16, m, 30));
    EXPECT_TRUE(QuadrantsSimilar(flat, 56, 0, 16, 16, m, 30));
    // Farther than that: not similar.
    EXPECT_FALSE(QuadrantsSimilar(flat, 0, 56, 32, 32, m, 30));
    // Starts at 72 and ends at 88, again 24 past, this time on the right.
    EXPECT_FALSE(QuadrantsSimilar(flat, 64 + m - 16, 0, 16, 16, m, 30));
    // The first row below the picture: nothing to read, not similar.
    EXPECT_FALSE(QuadrantsSimilar(flat, 0, 72, 8, 8, m, 30));
    // An empty picture has no pixel to compare and counts as not similar.
    EXPECT_FALSE(QuadrantsSimilar(Bitmap32(), 0, 0, 8, 8, m, 30));
}

TEST(SquareMeanColor, MeanOfTheSamples) {
    // Left half black, right half coloured: squares across both halves take the mean.
    Bitmap32 p(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x)
            p.setPixel(x, y, Pixel32::fromRgb(200, 100, 50));
    // A new bitmap is white, so the black half has to be painted too.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            p.setPixel(x, y, Pixel32::fromRgb(0, 0, 0));
    // The square is given in test picture units and scaled by the two factors: side 16 at 4 by 1
    // covers 64 x 16 pixels, half of them black, so 200, 100, 50 averages to 100, 50, 25.
    EXPECT_EQ(SquareMeanColor(0, 0, 16, 4.0f, 1.0f, p), Color::fromRgb(100, 50, 25));
    EXPECT_EQ(SquareMeanColor(0, 0, 8, 8.0f, 2.0f, p), Color::fromRgb(100, 50, 25));
    // Column 8 times 4 starts at pixel 32, so the square lies wholly in the coloured half.
    EXPECT_EQ(SquareMeanColor(8, 0, 8, 4.0f, 4.0f, p), Color::fromRgb(200, 100, 50));
}

TEST(MeanOfValues, SinglePrecision) {
    const float values[] = {1, 2, 3, 4};
    EXPECT_FLOAT_EQ(MeanOfValues(values, 4), 2.5f);
    // A count of 0 gives 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(MeanOfValues(values, 0), 0.0f);
}

// Counts over the squares of level v alone, with both indices starting at 1; a mark adds 1 to the
// sum.
int CountMarks(const SmartCells& cells, const SmartGridSizes& s, int v) {
    int n = 0;
    for (int k = 1; k <= s.cols(v); ++k)
        for (int l = 1; l <= s.rows(v); ++l)
            n += cells.marked(k, l, v);
    return n;
}

struct Marked {
    SmartGridSizes sizes;
    SmartCells cells;
    Bitmap32 test;
};

// The order matters: the sizes shape both pictures, and the marks are decided on the test picture,
// not on the source. Sizes, marks and test picture are returned together because the marks can be
// read only with the sizes they were made for.
Marked MarkPicture(const Bitmap32& source, int wg, int hg, const SmartGridParams& params) {
    Marked m;
    m.sizes = smartGridSizes(wg, hg, params.levels, params.amount);
    const Bitmap32 g = smartGridSource(source, m.sizes);
    m.test = smartTestPicture(g, m.sizes);
    markSmartCells(m.test, params, m.sizes, m.cells, test::NoProgress());
    return m;
}

TEST(MarkSmartCells, FlatPictureMarksOnlyTheCoarsestSquares) {
    SmartGridParams params;
    const Marked m =
        MarkPicture(test::FlatPicture(500, 500, Pixel32::fromRgb(30, 160, 90)), 500, 500, params);
    // A precondition for the zero counts below: the coarse rows end exactly at the bottom. Rows
    // reaching far past it would be split even in a flat picture.
    ASSERT_EQ(m.sizes.rows0 * m.sizes.side(3), m.sizes.testHeight);
    EXPECT_EQ(CountMarks(m.cells, m.sizes, 3), m.sizes.cols0 * m.sizes.rows0);
    EXPECT_EQ(CountMarks(m.cells, m.sizes, 2), 0);
    EXPECT_EQ(CountMarks(m.cells, m.sizes, 1), 0);
}

TEST(MarkSmartCells, RowsFarPastTheBottomAreSubdividedEvenWhenFlat) {
    SmartGridParams params;
    const Marked m =
        MarkPicture(test::FlatPicture(246, 348, Pixel32::fromRgb(200, 200, 200)), 246, 348, params);
    // 12 coarse rows of 32 pixels reach 22 pixels past the 362-pixel test picture.
    ASSERT_EQ(m.sizes.rows0 * 32 - m.sizes.testHeight, 22);
    EXPECT_GT(CountMarks(m.cells, m.sizes, 1), 0);
    // The coarsest level is left out because its squares are marked without a split. Row l ends at
    // l x side, but marks come in blocks of two rows, so a square may owe its mark to row l + 1;
    // hence the bound uses l + 1.
    for (int v = 1; v < 3; ++v) {
        const int side = m.sizes.side(v);
        for (int k = 1; k <= m.sizes.cols(v); ++k)
            for (int l = 1; l <= m.sizes.rows(v); ++l)
                if (m.cells.marked(k, l, v)) {
                    // Only squares that reach past the bottom (or share a block with one) are split.
                    EXPECT_GT((l + 1) * side, m.sizes.testHeight + params.cellSize - 1)
                        << k << "," << l << "," << v;
                }
    }
}

// Accuracy 1 tolerates differences up to 50 and accuracy 5 up to 30, so whatever splits at the low
// setting must split at the high one too.
TEST(MarkSmartCells, LowAccuracyMarksASubsetOfHighAccuracy) {
    const Bitmap32 photo = test::PhotoLikePicture(400, 300);
    SmartGridParams fine;
    fine.accuracy = 5;
    SmartGridParams coarse;
    coarse.accuracy = 1;
    const Marked a = MarkPicture(photo, 400, 300, fine);
    const Marked b = MarkPicture(photo, 400, 300, coarse);
    int extra = 0;
    // Walks the whole stored range from index 0, beyond the squares of a level, so a stray mark
    // outside them would be noticed as well.
    for (int v = 1; v <= 3; ++v)
        for (int k = 0; k < a.cells.cols(); ++k)
            for (int l = 0; l < a.cells.rows(); ++l) {
                if (b.cells.marked(k, l, v)) {
                    EXPECT_TRUE(a.cells.marked(k, l, v)) << k << "," << l << "," << v;
                }
                extra += a.cells.marked(k, l, v) && !b.cells.marked(k, l, v);
            }
    EXPECT_GT(extra, 0); // the picture has detail the low accuracy lets pass
    EXPECT_GT(CountMarks(a.cells, a.sizes, 1), 0);
}

TEST(MarkSmartCells, MarksComeInBlocksWithTheirParents) {
    SmartGridParams params;
    const Marked m = MarkPicture(test::PhotoLikePicture(300, 300), 300, 300, params);
    // Blocks start at odd indices: columns 3 and 4 are the halves of column (3 + 1) / 2 = 2 one
    // level up. The coarsest level has no parent and is left out.
    for (int v = 1; v < 3; ++v)
        for (int k = 1; k <= m.sizes.cols(v); k += 2)
            for (int l = 1; l <= m.sizes.rows(v); l += 2) {
                const int n = m.cells.marked(k, l, v) + m.cells.marked(k + 1, l, v) +
                              m.cells.marked(k, l + 1, v) + m.cells.marked(k + 1, l + 1, v);
                // A split replaces a square by its four quadrants together, so one to three marks
                // in a block would leave part of the parent uncovered by finer squares.
                EXPECT_TRUE(n == 0 || n == 4) << k << "," << l << "," << v;
                // A split square's parent exists one level up.
                if (n == 4) {
                    EXPECT_TRUE(m.cells.marked((k + 1) / 2, (l + 1) / 2, v + 1));
                }
            }
}

TEST(SmartGridDrawing, WireFrameOutlinesTheCoarseSquares) {
    SmartGridParams params;
    const Marked m = MarkPicture(test::FlatPicture(256, 256, Pixel32::fromRgb(9, 9, 9)), 256, 256, params);
    // Grid and test picture are both 256 wide, so coarse borders fall on multiples of 32. The
    // points (16, 16) and (48, 40) lie inside squares; a wrongly split first square would put a
    // line through (16, 16).
    const Bitmap32 wire = drawSmartWireFrame(m.sizes, m.cells, 1, test::NoProgress());
    ASSERT_EQ(wire.width(), 256);
    EXPECT_EQ(wire.pixel(32, 16), Pixel32::fromRgb(0, 0, 0));
    EXPECT_EQ(wire.pixel(16, 0), Pixel32::fromRgb(0, 0, 0));
    EXPECT_EQ(wire.pixel(16, 16), Pixel32::fromRgb(255, 255, 255));
    EXPECT_EQ(wire.pixel(48, 40), Pixel32::fromRgb(255, 255, 255));
}

// The squares drawn one by one as the steps read, every marked square of every level in turn on a
// white board, the coarse ones first: the drawings must give the same pixels, whichever squares
// they leave out because finer ones cover them and whether or not they fill the board first.
struct DrawnBoards {
    Bitmap32 wire, painted;
};

DrawnBoards DrawEverySquare(const Bitmap32& grid, const SmartGridSizes& s, const SmartCells& cells,
                            const SmartGridParams& params) {
    DrawnBoards out{Bitmap32(s.gridWidth, s.gridHeight), Bitmap32(s.gridWidth, s.gridHeight)};
    Canvas wire = out.wire.canvas(), painted = out.painted.canvas();
    // The white brush matters as much as the pen: a finer square's fill wipes out the coarse lines
    // beneath it.
    wire.setPen(kBlack, params.lineWidth);
    wire.setBrush(kWhite);
    const float sx = float(s.gridWidth) / float(s.testWidth), sy = float(s.gridHeight) / float(s.testHeight);
    // Coarse levels go first so that finer squares end up on top.
    for (int v = s.levels; v >= 1; --v)
        for (int k = 1; k <= s.cols(v); ++k)
            for (int l = 1; l <= s.rows(v); ++l) {
                if (!cells.marked(k, l, v)) continue;
                const int side = s.side(v), px = (k - 1) * side, py = (l - 1) * side;
                // Here 1 is added after rounding, while the painted square below adds it before
                // scaling. For a 300-pixel grid over 256 the factor is 1.171875, so the first
                // 8-pixel square gets right edge 9 + 1 = 10 here and Round(9 x 1.171875) = 11
                // there.
                wire.rectangle(Round(sx * px), Round(sy * py), Round(sx * (px + side)) + 1, Round(sy * (py + side)) + 1);
                const Color fill = SquareMeanColor(px, py, side, sx, sy, grid);
                painted.setBrush(fill);
                // With the grid hidden the outline is still drawn, in the fill colour. The line
                // width thus affects the result even then, since a thick outline spills over
                // neighbouring squares.
                painted.setPen(params.showGrid ? params.gridColor : fill, params.lineWidth);
                painted.rectangle(Round(sx * px), Round(sy * py), Round(sx * (px + side) + 1),
                                  Round(sy * (py + side) + 1));
            }
    return out;
}

TEST(SmartGridDrawing, EachPixelAsDrawingEverySquareInTurnLeavesIt) {
    struct Case {
        const char* name;
        int width, height; // the grid-sized picture
        int levels, amount, lineWidth;
        bool showGrid;
        int everyNth; // 0: the squares the picture marks; else every n-th square of each level, chosen
    };
    const Case cases[] = {
        {"the defaults on a photo", 300, 420, 3, 32, 1, false, 0},
        {"a three-pixel grid shown", 300, 420, 3, 32, 3, true, 0},
        {"nine-pixel lines, five levels", 410, 290, 5, 40, 9, false, 0},
        {"a grid of two levels on a wide picture", 517, 203, 2, 24, 2, true, 0},
        {"eight levels, the coarsest raised to 3", 333, 333, 8, 24, 4, true, 0},
        {"squares chosen at random, some coarse ones left out", 301, 257, 4, 30, 3, true, 3},
        {"squares chosen at random, thin lines", 250, 390, 3, 32, 1, false, 2},
    };
    for (const Case& c : cases) {
        SmartGridParams params;
        params.levels = c.levels;
        params.amount = c.amount;
        params.lineWidth = c.lineWidth;
        params.showGrid = c.showGrid;
        params.gridColor = Color::fromRgb(10, 200, 30);
        Marked m = MarkPicture(test::PhotoLikePicture(c.width, c.height), c.width, c.height, params);
        // Marks chosen this way need not come in blocks of four or have a marked parent, and some
        // places may stay uncovered. The drawings must still match, so they cannot rely on the
        // pattern markSmartCells produces.
        if (c.everyNth > 0) {
            // The extra 1 in each dimension makes room for indices that start at 1.
            m.cells.reset(m.sizes.cols0 * m.sizes.scale + 1, m.sizes.rows0 * m.sizes.scale + 1, m.sizes.levels + 1);
            // A fixed start value makes the choice the same in each run.
            std::uint32_t bits = 12345;
            for (int v = 1; v <= m.sizes.levels; ++v)
                for (int k = 1; k <= m.sizes.cols(v); ++k)
                    for (int l = 1; l <= m.sizes.rows(v); ++l) {
                        bits = bits * 1103515245u + 12345u;
                        // Squares with a non-zero remainder are marked: n = 3 keeps about two
                        // thirds, n = 2 about half. The shift matters because the low bits of such
                        // a generator repeat quickly; the lowest merely alternates.
                        if ((bits >> 16) % std::uint32_t(c.everyNth) != 0) m.cells.mark(k, l, v);
                    }
        }
        // Built again from the same picture because Marked does not keep the grid-sized source,
        // which both painters need for their mean colours.
        const Bitmap32 grid = smartGridSource(test::PhotoLikePicture(c.width, c.height), m.sizes);
        const DrawnBoards expected = DrawEverySquare(grid, m.sizes, m.cells, params);
        EXPECT_TRUE(drawSmartWireFrame(m.sizes, m.cells, c.lineWidth, test::NoProgress()).image() ==
                    expected.wire.image())
            << c.name << ": the wire frame";
        EXPECT_TRUE(paintSmartGrid(grid, m.sizes, m.cells, params).image() == expected.painted.image())
            << c.name << ": the painted squares";
    }
}

// The colour border at 128 is 4 x 32, an edge between coarse squares, so no square mixes red and
// blue. That is why a third colour other than the grid's counts as an error.
TEST(SmartGridDrawing, GridLinesOnlyWhenShown) {
    // Left half red, right half blue: every square is flat.
    Bitmap32 src(256, 256, Pixel32::fromRgb(220, 0, 0));
    for (int y = 0; y < 256; ++y)
        for (int x = 128; x < 256; ++x)
            src.setPixel(x, y, Pixel32::fromRgb(0, 0, 220));
    for (bool show : {false, true}) {
        SmartGridParams params;
        params.showGrid = show;
        params.gridColor = Color::fromRgb(0, 255, 0);
        params.lineWidth = 2;
        const Marked m = MarkPicture(src, 256, 256, params);
        const Bitmap32 g = smartGridSource(src, m.sizes);
        const Bitmap32 r = paintSmartGrid(g, m.sizes, m.cells, params);
        int grid = 0, other = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const Pixel32 p = r.pixel(x, y);
                if (p == Pixel32::fromRgb(0, 255, 0))
                    ++grid;
                else if (p != Pixel32::fromRgb(220, 0, 0) && p != Pixel32::fromRgb(0, 0, 220))
                    ++other;
            }
        EXPECT_EQ(other, 0) << show;
        if (show)
            EXPECT_GT(grid, 0);
        else
            EXPECT_EQ(grid, 0);
        // Both points keep clear of the 2-pixel lines: (10, 10) lies 10 pixels into its square,
        // and (200, 100) lies 8 and 4 pixels into the one starting at (192, 96).
        EXPECT_EQ(r.pixel(10, 10), Pixel32::fromRgb(220, 0, 0));
        EXPECT_EQ(r.pixel(200, 100), Pixel32::fromRgb(0, 0, 220));
    }
}

} // namespace
} // namespace tv
