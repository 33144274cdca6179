/*
 * Checks the Lego planner stage by stage and then as a whole: the ranking of brick types, the
 * laying of one type over one colour, the filling of leftover cells, and the map of what is
 * covered. A plan records a brick once, in its upper left cell, as colour, width and height, while
 * the other cells under it keep width 0. The placement tests reset a plan, build a layer for one
 * colour and let the placing code write into the plan through a painter. The whole-plan tests then
 * require that no cell is left bare or covered twice, even after a cancel.
 */
#include "generators/bricks/LegoPlan.h"
#include "tests/support/NoProgress.h"
#include "generators/bricks/BrickLibraryReader.h"
#include "tests/generators/bricks/BrickFixtures.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(OrderBrickTypesTest, LargestFirstWithTheShellSortTies) {
    const BrickLibrary lib = *ReadBrickLibrary(BuiltinLegoLibrary());
    QStringList names;
    for (const int t : OrderBrickTypes(lib, 0)) // white has every type
        names.append(lib.BrickTypeNames[t]);
    // The full list is pinned so that the order of equally large types is fixed too: 3009 (1 x 6)
    // and 3002 (2 x 3) both cover six studs, and only the way the sort treats ties decides which
    // comes first.
    EXPECT_EQ(names, QStringList({"3006", "2465", "3007", "6112", "6111", "3008", "3001", "3009", "3002",
                                  "3003", "3010", "3622", "3004", "3245b", "772", "3005"}));
}

TEST(OrderBrickTypesTest, MissingTypesAndZeroSizesComeFirst) {
    BrickLibrary lib = test::makeLibrary({kBlack}, {{1, 1}, {2, 2}, {0, 4}});
    // Type 1 is taken away from colour 0, and type 2 already has a zero width. Both must rank
    // ahead of type 0, the one type that can really be laid.
    lib.BrickAvailability[1][0] = 0;
    const std::vector<int> order = OrderBrickTypes(lib, 0);
    EXPECT_EQ(order, std::vector<int>({1, 2, 0}));
}

class LegoPlacementTest : public ::testing::Test {
protected:
    BrickLibrary lib =
        test::makeLibrary({Color::fromRgb(0, 0, 0), Color::fromRgb(250, 250, 250)}, {{2, 4}, {1, 1}});
    std::vector<BrickShades> shades = ComputeBrickShades(lib.PaletteRGB, 5, 5);
    // Room for 16 x 8 cells of 4 pixels, the largest grid these tests use.
    Bitmap32 picture{16 * 4, 8 * 4};
    BrickPlan plan;
    // Declared last because members are initialised in declaration order and the painter is built
    // from the four above it. The tests read its results from plan.
    BrickPainter painter{picture, plan, lib, shades, 4, BrickStyle::Lego};
};

TEST_F(LegoPlacementTest, RunningBondOfTwoByFour) {
    const ColourIndexGrid grid = test::makeGrid(16, 8, [](int, int) { return 0; });
    plan.reset(16, 8);
    BrickLayer layer(grid, 0);
    PlaceBricksOfType(layer, painter, 2, 4, false);
    std::vector<std::pair<int, int>> laid;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            if (plan.at(x, y).width) {
                // Thickness 2 and length 4 unturned give a brick 4 wide and 2 high; the cell lists
                // colour, width, height.
                EXPECT_EQ(plan.at(x, y), (BrickCell{0, 4, 2}));
                laid.emplace_back(x, y);
            }
    // Rows 0 and 4 from column 0, rows 2 and 6 shifted by half a brick; the second sweep from
    // row 2 finds no room.
    const std::vector<std::pair<int, int>> want = {{0, 0}, {4, 0}, {8, 0}, {12, 0}, {2, 2}, {6, 2}, {10, 2},
                                                   {0, 4}, {4, 4}, {8, 4}, {12, 4}, {2, 6}, {6, 6}, {10, 6}};
    // An unshifted row holds 16 / 4 = 4 bricks. A shifted one starts at column 2 and holds three,
    // up to column 13, so two cells stay free at both ends and the total is 14.
    EXPECT_EQ(laid, want);
}

TEST_F(LegoPlacementTest, TurnedPassLaysUprightBricks) {
    // A column two wide and four high holds a brick only when turned (by the second sweep).
    const ColourIndexGrid grid =
        test::makeGrid(5, 6, [](int x, int y) { return x >= 2 && x <= 3 && y >= 2 && y <= 5 ? 0 : 1; });
    plan.reset(5, 6);
    BrickLayer layer(grid, 0);
    PlaceBricksOfType(layer, painter, 2, 4, false);
    // Unturned, the brick needs four free cells side by side, but colour 0 is only two wide here,
    // so the plan must still be empty.
    for (const BrickCell& c : plan.cells)
        EXPECT_EQ(c.width, 0);
    PlaceBricksOfType(layer, painter, 2, 4, true);
    // In the turned grid the block lies in rows 2 and 3, columns 0 to 3. The first sweep shifts
    // row 2 by two columns and misses it; the second starts there unshifted and fits. Mapped back,
    // the brick is 2 wide and 4 high.
    EXPECT_EQ(plan.at(2, 2), (BrickCell{0, 2, 4}));
}

TEST_F(LegoPlacementTest, GridOneCellHigh) {
    const ColourIndexGrid grid = test::makeGrid(16, 1, [](int, int) { return 0; });
    plan.reset(16, 1);
    BrickLayer layer(grid, 0);
    PlaceBricksOfType(layer, painter, 1, 4, false);
    // Row 0 from the first sweep only; the second sweep starts outside and lays nothing.
    int bricks = 0;
    for (int x = 0; x < 16; ++x)
        bricks += plan.at(x, 0).width ? 1 : 0;
    // 16 cells in pieces of four. A fifth brick would mean the second sweep wrote something
    // although the grid has no second row.
    EXPECT_EQ(bricks, 4);
    // The grid is fully covered by now, and an upright brick four cells high could not fit in one
    // row anyway, so the recorded heights must stay 1.
    PlaceBricksOfType(layer, painter, 2, 4, true);
    for (int x = 0; x < 16; ++x) {
        if (plan.at(x, 0).width) {
            EXPECT_EQ(plan.at(x, 0).height, 1);
        }
    }
}

TEST(LegoPlanTest, EveryCellIsCoveredOnce) {
    const BrickLibrary lib = *ReadBrickLibrary(BuiltinLegoLibrary());
    // Blocks of colours 0 (white), 1 (black) and 25 (dark purple, only "3004").
    const ColourIndexGrid grid =
        test::makeGrid(21, 13, [](int x, int y) { return (x * 7 + y * 3) % 11 < 5 ? 0 : (x < 10 ? 1 : 25); });
    const std::vector<int> counts = CountGridColours(grid, lib.ColourCount());
    const std::vector<BrickShades> shades = ComputeBrickShades(lib.PaletteRGB, 5, 5);
    LegoParams params;
    params.cellSize = 4;
    params.studs = false;
    params.checked = test::allChecked(lib);
    const bool abort = false;
    Bitmap32 coverage;
    const BrickPlanResult r =
        BuildLegoPlan(grid, lib, shades, counts, params, Bitmap32(), test::NoProgress(), abort, &coverage);
    // One counter per grid cell, 21 * 13 = 273, row by row.
    std::vector<int> n(grid.index.size(), 0);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 21; ++x) {
            const BrickCell& c = r.plan.at(x, y);
            // Cells without a record of their own are skipped; they are counted through the brick
            // that covers them.
            if (c.width < 1) continue;
            // A brick covers only cells of its own colour (the gaps get singles of their own).
            for (int yy = y; yy < y + c.height; ++yy)
                for (int xx = x; xx < x + c.width; ++xx) {
                    ++n[std::size_t(yy * 21 + xx)];
                    // Singles are exempt because a cell filled at the end may get a colour other
                    // than the grid's, as the CorrectUncoveredCells test shows.
                    if (c.width * c.height > 1) {
                        EXPECT_EQ(grid.at(xx, yy), c.colour);
                    }
                }
            // With 3004 as its only type, dark purple can cover at most two cells with one brick.
            if (c.colour == 25) {
                EXPECT_LE(c.width * c.height, 2) << x << "," << y;
            }
        }
    // Exactly 1 catches both faults at once: 0 is a hole, 2 an overlap.
    for (std::size_t i = 0; i < n.size(); ++i)
        EXPECT_EQ(n[i], 1) << i;
    // The coverage map leaves out the cells filled at the end: dark purple lacks the 1 x 1 brick.
    bool gap = false;
    // Opaque black marks a cell that no laid brick reached. One such cell is enough to show that
    // the map was taken before the final filling.
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 21; ++x)
            gap = gap || coverage.pixel(x, y) == Pixel32(0xFF000000u);
    EXPECT_TRUE(gap);
}

TEST(LegoPlanTest, AfterACancelEveryCellIsStillCovered) {
    const BrickLibrary lib =
        test::makeLibrary({Color::fromRgb(0, 0, 0), Color::fromRgb(200, 0, 0), Color::fromRgb(0, 0, 200)},
                          {{1, 1}, {1, 2}, {2, 2}});
    // Columns 0 to 2 have colour 0, columns 3 to 5 colour 1, and columns 6 and 7 colour 2.
    const ColourIndexGrid grid = test::makeGrid(8, 6, [](int x, int) { return x / 3; });
    const std::vector<BrickShades> shades = ComputeBrickShades(lib.PaletteRGB, 5, 5);
    LegoParams params;
    params.cellSize = 4;
    params.checked = {true, true, true};
    bool abort = true; // set before the first colour
    const BrickPlanResult r =
        BuildLegoPlan(grid, lib, shades, CountGridColours(grid, 3), params, Bitmap32(2, 2), test::NoProgress(), abort);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            // No colour gets its turn, so each cell can come only from the final filling, which
            // sets single bricks.
            EXPECT_EQ(r.plan.at(x, y).width, 1);
            EXPECT_EQ(r.plan.at(x, y).height, 1);
        }
    // Far from the stripe borders the nearest colour is the cell's own.
    EXPECT_EQ(r.plan.at(0, 2).colour, 0);
    // Columns 0 and 7 are the outermost cells of their stripes, away from the borders at columns 3
    // and 6.
    EXPECT_EQ(r.plan.at(7, 2).colour, 2);
}

TEST(CorrectUncoveredCellsTest, ChoosesAmongTheCheckedColours) {
    const BrickLibrary lib = test::makeLibrary(
        {Color::fromRgb(0, 0, 0), Color::fromRgb(200, 0, 0), Color::fromRgb(190, 10, 0)}, {{1, 1}});
    const ColourIndexGrid grid = test::makeGrid(3, 3, [](int, int) { return 1; });
    const std::vector<BrickShades> shades = ComputeBrickShades(lib.PaletteRGB, 5, 5);
    Bitmap32 picture(12, 12);
    BrickPlan plan;
    plan.reset(3, 3);
    BrickPainter painter{picture, plan, lib, shades, 4, BrickStyle::Lego};
    // White means covered, so the one black cell at (1, 1) is the only one that may be filled.
    Bitmap32 coverage(3, 3, Pixel32(0xFFFFFFFFu));
    coverage.setPixel(1, 1, Pixel32(0xFF000000u));
    CorrectUncoveredCells(grid, coverage, {true, false, true}, painter);
    // The cell wants colour 1, which is not checked. Of the checked ones, colour 2 (190, 10, 0) is
    // far nearer to (200, 0, 0) than black is.
    EXPECT_EQ(plan.at(1, 1), (BrickCell{2, 1, 1}));
    EXPECT_EQ(plan.at(0, 0), BrickCell{});
    // With nothing checked every colour may be taken.
    CorrectUncoveredCells(grid, coverage, {false, false, false}, painter);
    // The coverage bitmap still shows the cell as open, so the second call replaces the earlier
    // brick, now with the cell's own colour at distance zero.
    EXPECT_EQ(plan.at(1, 1), (BrickCell{1, 1, 1}));
    // Without a 1 x 1 type nothing is filled.
    const BrickLibrary noSingles = test::makeLibrary({Color::fromRgb(0, 0, 0)}, {{1, 2}});
    BrickPlan other;
    other.reset(3, 3);
    const std::vector<BrickShades> oneShade = ComputeBrickShades(noSingles.PaletteRGB, 5, 5);
    BrickPainter p2{picture, other, noSingles, oneShade, 4, BrickStyle::Lego};
    // This library has colour 0 only, so the grid of ones used above would point outside its
    // palette.
    const ColourIndexGrid zeros = test::makeGrid(3, 3, [](int, int) { return 0; });
    CorrectUncoveredCells(zeros, coverage, {true}, p2);
    EXPECT_EQ(other.at(1, 1), BrickCell{});
}

TEST(BuildCoverageMapTest, CellsOfRecordedBricks) {
    BrickPlan plan;
    plan.reset(4, 3);
    // Covers (0, 0) to (1, 1). The map needs no palette, so the colour number 5 is arbitrary.
    plan.at(0, 0) = {5, 2, 2};
    plan.at(3, 2) = {1, 3, 3}; // runs out of the grid: cut at the edge
    // A negative width is no brick size and must not mark the cell as covered.
    plan.at(2, 0) = {1, -2, 1};
    const Bitmap32 map = BuildCoverageMap(plan);
    const Pixel32 on(0xFFFFFFFFu), off(0xFF000000u);
    EXPECT_EQ(map.pixel(0, 0), on);
    EXPECT_EQ(map.pixel(1, 1), on);
    EXPECT_EQ(map.pixel(2, 0), off);
    EXPECT_EQ(map.pixel(3, 2), on);
    // The 3 x 3 brick extends right and down from its own cell, so the cell to its left stays
    // open.
    EXPECT_EQ(map.pixel(2, 2), off);
}

} // namespace
} // namespace tv
