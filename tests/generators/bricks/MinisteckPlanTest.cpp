/*
 * Checks the Ministeck planner, which lays random pieces colour by colour and can then join
 * leftover singles into pairs or L shapes. Whole plans are built with fixed random seeds, and
 * coverCounts turns the records back into a count per cell to find holes and overlaps. The layer
 * tests cover the free-cell bookkeeping and its turned coordinates, on which the placing of
 * upright pieces rests. The merge tests skip the random part: they fill a plan with singles and
 * run one joining step on it. The last tests deal with a cancel and with libraries that lack
 * usable types.
 */
#include "generators/bricks/MinisteckPlan.h"
#include "tests/support/NoProgress.h"
#include "generators/bricks/BrickLibraryReader.h"
#include "tests/generators/bricks/BrickFixtures.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// How many recorded pieces cover each cell: a w x h record its cells, an L cell itself.
std::vector<int> coverCounts(const BrickPlan& plan) {
    std::vector<int> n(plan.cells.size(), 0);
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x) {
            const BrickCell& c = plan.at(x, y);
            // Each of the three cells of an L has its own record with width -2. Its height is then
            // a code for orientation or position, not a size, so the loops below must not use it.
            if (c.width == -2) {
                ++n[std::size_t(y * plan.width + x)];
                continue;
            }
            // Pieces are cut at the grid's edge, so one that sticks out cannot write past the
            // counters.
            for (int yy = y; yy < y + c.height && yy < plan.height; ++yy)
                for (int xx = x; xx < x + c.width && xx < plan.width; ++xx)
                    ++n[std::size_t(yy * plan.width + xx)];
        }
    return n;
}

// One combination of the two joining options; name becomes the last part of the test's name.
struct OptionCase {
    const char* name;
    bool fewerSingles, lShapes;
};

class MinisteckOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(MinisteckOptionsTest, OneColourGridIsCoveredExactlyOnce) {
    const OptionCase& oc = GetParam();
    const BrickLibrary lib = *ReadBrickLibrary(BuiltinMinisteckLibrary());
    const ColourIndexGrid grid = test::makeGrid(24, 18, [](int, int) { return 3; });
    std::vector<int> counts(24, 0);
    // The counts must match the grid: all 24 * 18 = 432 cells have colour 3 and the other colours
    // have none.
    counts[3] = 24 * 18;
    const std::vector<BrickShades> shades = ComputeBrickShades(lib.PaletteRGB, 5, 5);
    MinisteckParams params;
    params.cellSize = 6;
    params.fewerSingles = oc.fewerSingles;
    params.lShapes = oc.lShapes;
    // A fixed seed makes the random passes repeatable, so a failure can be reproduced.
    Random random(7);
    const bool abort = false;
    const BrickPlanResult r = BuildMinisteckPlan(grid, lib, shades, counts, params, random, test::NoProgress(), abort);
    // 24 columns and 18 rows at 6 pixels per cell give 144 x 108.
    EXPECT_EQ(r.picture.width(), 144);
    EXPECT_EQ(r.picture.height(), 108);
    const std::vector<int> n = coverCounts(r.plan);
    int covered = 0;
    bool anyL = false;
    for (std::size_t i = 0; i < n.size(); ++i) {
        EXPECT_EQ(n[i], 1) << "cell " << i % 24 << "," << i / 24;
        covered += n[i];
    }
    EXPECT_EQ(covered, 432);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 24; ++x) {
            const BrickCell& c = r.plan.at(x, y);
            // Width 0 means the cell has no record of its own and lies under a piece recorded
            // elsewhere, so its colour says nothing.
            if (c.width != 0) {
                EXPECT_EQ(c.colour, 3);
            }
            anyL = anyL || c.width == -2;
            // On the last row the random passes lay only bricks one cell thick.
            if (y == 17) {
                EXPECT_LE(c.height, 1);
            }
        }
    // Only the absence of L shapes is demanded. With the option on, it depends on the random
    // passes whether three suitable singles are left.
    if (!oc.lShapes) {
        EXPECT_FALSE(anyL);
    }
}

// Runs the test for all four combinations. The lambda replaces the default numbers with the case
// names, which must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Options, MinisteckOptionsTest,
    ::testing::Values(OptionCase{"Both", true, true}, OptionCase{"Neither", false, false},
                      OptionCase{"OnlyMerges", true, false}, OptionCase{"OnlyLShapes", false, true}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

TEST(BrickLayerTest, TurnedBlocksMapBack) {
    const ColourIndexGrid grid = test::makeGrid(10, 6, [](int, int) { return 0; });
    BrickLayer layer(grid, 0);
    layer.setTurned(true);
    EXPECT_EQ(layer.width(), 6);
    EXPECT_EQ(layer.height(), 10);
    // A block one row thick and three long at x 2, row 4 of the turned grid.
    const BrickLayer::Rect at = layer.unturned(2, 4, 3, 1);
    // Turning is a rotation, not a plain swap of axes: turned row 4 becomes column 4, while turned
    // columns 2 to 4 are counted from the bottom, so the block starts at row 6 - 2 - 3 = 1. Width
    // and height change places.
    EXPECT_EQ(at.x, 4);
    EXPECT_EQ(at.y, 1);
    EXPECT_EQ(at.w, 1);
    EXPECT_EQ(at.h, 3);
    // Covered in turned coordinates and checked in normal ones, so the cell-by-cell loop also
    // proves that both views share one set of covered cells.
    layer.coverBlock(2, 4, 3, 1);
    layer.setTurned(false);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(layer.isFree(x, y), !(x == 4 && y >= 1 && y <= 3)) << x << "," << y;
}

TEST(BrickLayerTest, CoverageIsNotAColour) {
    // Palette colour 0 is black: a free black cell is still free, a covered one covered.
    const ColourIndexGrid grid = test::makeGrid(2, 1, [](int x, int) { return x; });
    BrickLayer black(grid, 0);
    EXPECT_TRUE(black.isFree(0, 0));
    // Cell (1, 0) has colour 1. For the layer of colour 0, a cell of another colour is as
    // unavailable as a covered one.
    EXPECT_FALSE(black.isFree(1, 0));
    black.cover(0, 0);
    EXPECT_FALSE(black.isFree(0, 0));
    EXPECT_FALSE(black.fits(0, 0, 1, 1));
    EXPECT_FALSE(black.fits(1, 0, 1, 1));
    EXPECT_FALSE(black.fits(0, 0, 3, 1)); // outside the grid
}

class MinisteckMergeTest : public ::testing::Test {
protected:
    BrickLibrary lib = test::makeLibrary({Color::fromRgb(0, 0, 0), Color::fromRgb(255, 0, 0)}, {{1, 1}});
    std::vector<BrickShades> shades = ComputeBrickShades(lib.PaletteRGB, 5, 5);
    // At 8 pixels per cell this holds 5 x 5 cells, enough for the 4 x 3 and 3 x 3 plans below.
    Bitmap32 picture{40, 40};
    BrickPlan plan;
    BrickPainter painter{picture, plan, lib, shades, 8, BrickStyle::Ministeck};
    // Fills the plan with 1 x 1 records of colour 0 and leaves the picture alone, because the
    // joining steps are checked by their records.
    void singles(int w, int h) {
        plan.reset(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                plan.at(x, y) = {0, 1, 1};
    }
};

TEST_F(MinisteckMergeTest, AcrossSkipsTheFirstRowAndColumn) {
    singles(4, 3);
    MergeSinglesAcross(painter);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(plan.at(x, 0), (BrickCell{0, 1, 1})) << x; // row 0 takes part in no merge
    for (int y = 1; y < 3; ++y) {
        EXPECT_EQ(plan.at(0, y), (BrickCell{0, 1, 1}));
        // The pass goes from left to right beginning at column 1: cell 1 takes cell 2, whose
        // record is emptied, and cell 3 finds no partner before the edge.
        EXPECT_EQ(plan.at(1, y), (BrickCell{0, 2, 1}));
        EXPECT_EQ(plan.at(2, y), (BrickCell{}));
        EXPECT_EQ(plan.at(3, y), (BrickCell{0, 1, 1}));
    }
}

TEST_F(MinisteckMergeTest, DownJoinsOnlyOneColour) {
    singles(3, 3);
    plan.at(1, 2) = {1, 1, 1};
    MergeSinglesDown(painter);
    // The cell below has colour 1, so this single must stay as it is.
    EXPECT_EQ(plan.at(1, 1), (BrickCell{0, 1, 1}));
    EXPECT_EQ(plan.at(2, 1), (BrickCell{0, 1, 2}));
    EXPECT_EQ(plan.at(2, 2), (BrickCell{}));
    // The single below has the same colour, but column 0 takes no part in the merge.
    EXPECT_EQ(plan.at(0, 1), (BrickCell{0, 1, 1}));
}

TEST_F(MinisteckMergeTest, LShapesAroundInnerBaseCells) {
    singles(3, 3);
    FormLShapes(painter);
    // Only (1, 1) can be a base; orientation 1 takes the right and upper cells.
    EXPECT_EQ(plan.at(1, 1), (BrickCell{0, -2, 1}));
    EXPECT_EQ(plan.at(2, 1), (BrickCell{0, -2, 8}));
    EXPECT_EQ(plan.at(1, 0), (BrickCell{0, -2, 5}));
    EXPECT_EQ(plan.at(0, 0), (BrickCell{0, 1, 1}));
    EXPECT_EQ(plan.at(1, 2), (BrickCell{0, 1, 1}));
}

TEST_F(MinisteckMergeTest, LShapeNeedsThreeSinglesOfOneColour) {
    singles(3, 3);
    plan.at(2, 1) = {1, 1, 1}; // orientations 1 and 2 lose their right cell
    plan.at(1, 0) = {};        // orientation 4 loses its upper cell
    FormLShapes(painter);
    // Orientation 3 is the first one left whole. It takes the lower cell (code 6) and the left
    // cell (code 7).
    EXPECT_EQ(plan.at(1, 1), (BrickCell{0, -2, 3}));
    EXPECT_EQ(plan.at(1, 2), (BrickCell{0, -2, 6}));
    EXPECT_EQ(plan.at(0, 1), (BrickCell{0, -2, 7}));
}

TEST(MinisteckPlanTest, AbortSkipsTheRemainingColours) {
    const BrickLibrary lib = *ReadBrickLibrary(BuiltinMinisteckLibrary());
    // Stripes of colours 0, 1 and 2.
    const ColourIndexGrid grid = test::makeGrid(12, 9, [](int, int y) { return y / 3; });
    std::vector<int> counts(24, 0);
    // Each stripe is 12 cells wide and three rows high, hence 36.
    counts[0] = counts[1] = counts[2] = 36;
    const std::vector<BrickShades> shades = ComputeBrickShades(lib.PaletteRGB, 5, 5);
    bool abort = false;
    int lastPosition = -1;
    Progress progress;
    // Keeps the highest position reported, so a later reset of the gauge cannot hide that colour 1
    // was reached.
    progress.gaugePosition = [&lastPosition](int p) { lastPosition = std::max(lastPosition, p); };
    // The message pump after colour 1 is where "Cancel" arrives.
    progress.processMessages = [&] {
        // The planner holds a reference to abort, so the flag set inside this callback is seen
        // while the plan is still being built.
        if (lastPosition == 1) abort = true;
    };
    Random random(3);
    const BrickPlanResult r =
        BuildMinisteckPlan(grid, lib, shades, counts, MinisteckParams{}, random, progress, abort);
    const std::vector<int> n = coverCounts(r.plan);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(n[std::size_t(y * 12 + x)], y < 6 ? 1 : 0) << x << "," << y;
    // The pieces placed so far are drawn; the skipped stripe stays white.
    EXPECT_EQ(r.picture.pixel(5 * 24 + 12, 7 * 24 + 12), Pixel32::fromRgb(255, 255, 255));
    EXPECT_NE(r.picture.pixel(5 * 24 + 12, 1 * 24 + 12), Pixel32::fromRgb(255, 255, 255));
}

TEST(MinisteckPlanTest, TypesAColourLacksAreNotLaid) {
    BrickLibrary lib = test::makeLibrary({Color::fromRgb(0, 0, 0)}, {{1, 1}, {1, 3}});
    // Colour 0 loses the 1 x 3 piece, so a record of area 3 would show that availability was
    // ignored.
    lib.BrickAvailability[1][0] = 0;
    const ColourIndexGrid grid = test::makeGrid(9, 4, [](int, int) { return 0; });
    const std::vector<BrickShades> shades = ComputeBrickShades(lib.PaletteRGB, 5, 5);
    Random random(5);
    const bool abort = false;
    MinisteckParams params;
    params.cellSize = 4;
    const BrickPlanResult r = BuildMinisteckPlan(grid, lib, shades, {36}, params, random, test::NoProgress(), abort);
    for (const BrickCell& c : r.plan.cells)
        EXPECT_LE(c.width * c.height, 2); // singles, or two merged singles
}

TEST(MinisteckPlanTest, NoTypeOneCellThickEndsTheRows) {
    // Only 2 x 2 bricks: the last row of an odd grid gets nothing from the random passes, and
    // the plan still ends.
    const BrickLibrary lib = test::makeLibrary({Color::fromRgb(0, 0, 0)}, {{2, 2}, {0, 3}});
    const ColourIndexGrid grid = test::makeGrid(6, 5, [](int, int) { return 0; });
    const std::vector<BrickShades> shades = ComputeBrickShades(lib.PaletteRGB, 5, 5);
    Random random(5);
    const bool abort = false;
    MinisteckParams params;
    params.cellSize = 4;
    const BrickPlanResult r = BuildMinisteckPlan(grid, lib, shades, {30}, params, random, test::NoProgress(), abort);
    // Two rows of 2 x 2 bricks can fill rows 0 to 3. Row 4 has no row below it, and the library
    // has no single to close it with.
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(r.plan.at(x, 4), BrickCell{}) << x;
}

} // namespace
} // namespace tv
