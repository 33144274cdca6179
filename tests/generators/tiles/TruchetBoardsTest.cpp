/*
 * Checks the building of Truchet boards from the bottom up: the spacing of points along a tile's
 * side, their coordinates around the square, their random pairing, the strokes that join them, the
 * finished tile and the board of repeated tiles. Results of the early steps serve as the yardstick
 * for later ones, so a tile's size is compared with the computed spacing and its black pixels with
 * the computed points. Point lists and partner tables are read from index 1. Random generators get
 * fixed seeds, so a failure can be repeated.
 */
#include "generators/tiles/TruchetBoards.h"
#include "core/Random.h"
#include "generators/tiles/TsuroTiles.h"
#include "tests/support/NoProgress.h"

#include <gtest/gtest.h>
#include <set>

namespace tv {
namespace {

TEST(TileSpacing, ByPointsPerSide) {
    struct Case {
        int p, length, spacing, inner;
    };
    // Two points cut a side into three gaps, more points into one gap fewer than there are points.
    // The division drops its remainder, and inner is gaps times spacing plus one closing pixel:
    // 508 with 3 points gives 2 x 254 + 1 = 509, 40 with 2 points gives 3 x 13 + 1 = 40.
    const Case cases[] = {{2, 508, 169, 508}, {3, 508, 254, 509}, {4, 508, 169, 508},
                          {5, 508, 127, 509}, {3, 40, 20, 41},    {2, 40, 13, 40}};
    for (const Case& c : cases) {
        const TileSpacingResult r = TileSpacing(c.p, c.length);
        EXPECT_EQ(r.spacing, c.spacing) << c.p << " " << c.length;
        EXPECT_EQ(r.inner, c.inner) << c.p << " " << c.length;
    }
}

TEST(TileConnectionPoints, ThirdsForTwoPointsCornersOtherwise) {
    // Points run clockwise from the top left, shifted by the margin of 8: 8 + 169 = 177 and 8 + 2
    // x 169 = 346.
    const std::vector<QPoint> two = SetTileConnectionPoints(2, 508, 8, 169);
    ASSERT_EQ(two.size(), 10u);
    const std::vector<QPoint> expected = {{177, 8},   {346, 8},   {515, 177}, {515, 346},
                                          {346, 515}, {177, 515}, {8, 346},   {8, 177}};
    // The eight points fill entries 1 to 8 of ten; the first and last entries are left out of the
    // comparison.
    EXPECT_EQ(std::vector<QPoint>(two.begin() + 1, two.end() - 1), expected);
    // The right and bottom points lie on the inner square's last column and row.
    EXPECT_EQ(two[3].x(), 8 + 508 - 1);
    EXPECT_EQ(two[5].y(), 8 + 508 - 1);

    const std::vector<QPoint> three = SetTileConnectionPoints(3, 509, 8, 254);
    ASSERT_EQ(three.size(), 10u);
    const std::vector<QPoint> corners = {{8, 8},     {262, 8},   {516, 8}, {516, 262},
                                         {516, 516}, {262, 516}, {8, 516}, {8, 262}};
    EXPECT_EQ(std::vector<QPoint>(three.begin() + 1, three.end() - 1), corners);

    const std::vector<QPoint> five = SetTileConnectionPoints(5, 509, 8, 127);
    // A corner belongs to two sides but is listed once, so there are 4 x (5 - 1) = 16 points plus
    // the two outer entries.
    ASSERT_EQ(five.size(), 18u);
    std::set<std::pair<int, int>> distinct;
    for (std::size_t i = 1; i + 1 < five.size(); ++i)
        distinct.insert({five[i].x(), five[i].y()});
    EXPECT_EQ(distinct.size(), 16u);
}

TEST(PairConnectionPoints, PairsEveryPointExactlyOnce) {
    // These are the point totals of tiles with 2 or 3, 4 and 5 points a side.
    for (int count : {8, 12, 16})
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            Random random(seed);
            const std::vector<int> partner = PairConnectionPoints(count, random);
            ASSERT_EQ(partner.size(), std::size_t(count) + 1);
            for (int i = 1; i <= count; ++i) {
                const int j = partner[std::size_t(i)];
                ASSERT_GE(j, 1) << count << " seed " << seed << " point " << i;
                ASSERT_NE(j, i);
                // Partners must name each other; together with j differing from i this rules out a
                // point used twice or left over.
                ASSERT_EQ(partner[std::size_t(j)], i);
            }
        }
}

TEST(PairConnectionPoints, TooFewPointsPairNothing) {
    Random random(3);
    for (int count : {-1, 0, 1}) {
        const std::vector<int> partner = PairConnectionPoints(count, random);
        // Walks whatever entries come back, so an empty table passes as well.
        for (int j : partner)
            EXPECT_EQ(j, 0);
    }
    // Two points allow a single pairing, so the result does not depend on the seed.
    const std::vector<int> two = PairConnectionPoints(2, random);
    EXPECT_EQ(two[1], 2);
    EXPECT_EQ(two[2], 1);
}

TEST(DrawConnectionLine, IncludesTheEndPoint) {
    Bitmap32 b(10, 10);
    DrawConnectionLine(b, 1, 1, 6, 6);
    EXPECT_TRUE(sameColor(b.pixel(6, 6), kBlack));
    EXPECT_TRUE(sameColor(b.pixel(1, 1), kBlack));
    // The line is lengthened by just enough to paint its end, not a pixel beyond.
    EXPECT_FALSE(sameColor(b.pixel(7, 7), kBlack));
    DrawConnectionLine(b, 8, 6, 8, 2); // upwards the end is pushed up as well
    EXPECT_TRUE(sameColor(b.pixel(8, 2), kBlack));
    EXPECT_FALSE(sameColor(b.pixel(8, 1), kBlack));
    // A line from a point to itself has no direction to extend, and the canvas leaves out the end
    // pixel: nothing is drawn.
    DrawConnectionLine(b, 3, 8, 3, 8);
    EXPECT_FALSE(sameColor(b.pixel(3, 8), kBlack));
}

bool blackAt(const Bitmap32& b, int x, int y) {
    // The bounds are tested first, so a point outside the bitmap counts as not black and its pixel
    // is not read.
    return b.contains(x, y) && sameColor(b.pixel(x, y), kBlack);
}

TEST(RandomTruchetTile, SizesAndPoints) {
    for (TruchetStyle style : {TruchetStyle::Mixed, TruchetStyle::Lines, TruchetStyle::SemiLine})
        for (int p = 2; p <= 5; ++p) {
            Random random(std::uint64_t(p) * 31);
            const Bitmap32 tile = MakeRandomTruchetTile(style, p, 40, random);
            const int a = TileSpacing(p, 40).inner;
            EXPECT_EQ(tile.width(), a);
            EXPECT_EQ(tile.height(), a);
            // Every connection point is reached (set as a pixel or the start of a line).
            const std::vector<QPoint> pts = SetTileConnectionPoints(p, a, 1, TileSpacing(p, 40).spacing);
            // The points were computed with a margin of 1; taking it off gives tile pixels from 0
            // to a - 1.
            for (std::size_t i = 1; i + 1 < pts.size(); ++i)
                EXPECT_TRUE(blackAt(tile, pts[i].x() - 1, pts[i].y() - 1))
                    << int(style) << " p " << p << " point " << i;
        }
}

TEST(RandomTruchetTile, RightAndBottomPointsReachTheTileEdge) {
    Random random(4);
    const Bitmap32 tile = MakeRandomTruchetTile(TruchetStyle::Mixed, 2, 40, random);
    // Spacing is 13 and the tile 40 wide, so the points sit at 13 and 26 and the last column is
    // 39.
    const int s = TileSpacing(2, 40).spacing, last = tile.width() - 1;
    EXPECT_TRUE(blackAt(tile, last, s));
    EXPECT_TRUE(blackAt(tile, last, 2 * s));
    EXPECT_TRUE(blackAt(tile, s, last));
    EXPECT_TRUE(blackAt(tile, 2 * s, last));
}

TEST(TruchetBoard, WithoutRotationsEveryCellIsTheTile) {
    Random random(8);
    const Bitmap32 tile = MakeRandomTruchetTile(TruchetStyle::Lines, 3, 40, random);
    const Bitmap32 board = AssembleTruchetBoard(tile, 5, 4, false, random, test::NoProgress());
    ASSERT_EQ(board.width(), 5 * 41);
    ASSERT_EQ(board.height(), 4 * 41);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(board.image().copy(c * 41, r * 41, 41, 41), tile.image()) << c << "," << r;
}

TEST(TruchetBoard, WithRotationsEveryCellIsATurnOfTheTile) {
    Random random(8);
    const Bitmap32 tile = MakeRandomTruchetTile(TruchetStyle::Mixed, 4, 40, random);
    const int a = tile.width();
    const Bitmap32 board = AssembleTruchetBoard(tile, 6, 6, true, random, test::NoProgress());
    int turned = 0;
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) {
            const QImage cell = board.image().copy(c * a, r * a, a, a);
            int match = -1;
            // Stops at the first matching turn, so a cell equal to the tile at k = 0 is not
            // counted as turned.
            for (int k = 0; k < 4 && match < 0; ++k)
                if (cell == TurnQuarter(tile, k).image()) match = k;
            EXPECT_GE(match, 0) << c << "," << r;
            turned += match > 0;
        }
    // Without this, a board that ignored the rotation flag would pass the checks above.
    EXPECT_GT(turned, 0);
}

} // namespace
} // namespace tv
