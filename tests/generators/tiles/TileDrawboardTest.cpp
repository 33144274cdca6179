/*
 * Follows a hand-drawn tile from the drawboard to the finished board. DrawTileStroke paints each
 * point with its mirror images on the board in TileState and records it there; RenderManualTile
 * later replays the recorded points at the tile's size, without the drawboard's margin of 8
 * pixels, and CreateManualTruchetBoard lays that tile over all cells. The caller keeps a flag that
 * tells whether the next point joins the one before, and passes it to each call. Grid lines and a
 * traced picture are drawn onto the same board.
 */
#include "generators/tiles/TileDrawboard.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "tests/support/NoProgress.h"

#include <gtest/gtest.h>
#include <set>

namespace tv {
namespace {

// On a board of 200 by 200, the point (30, 50) gives its half turn (200 - 30, 200 - 50), that
// point with x and y swapped, and the point itself with x and y swapped. Callers rely on this
// order of the four.
TEST(TileStrokeImages, HalfTurnAndDiagonalMirrors) {
    const std::array<QPoint, 4> i = TileStrokeImages(200, 200, 30, 50);
    EXPECT_EQ(i[0], QPoint(30, 50));
    EXPECT_EQ(i[1], QPoint(170, 150));
    EXPECT_EQ(i[2], QPoint(150, 170));
    EXPECT_EQ(i[3], QPoint(50, 30));
}

// With two points a side, the 508 pixels inside the margins give a spacing of 169, so the left
// side's first point lies at 8 + 169 = 177 and the right side at 8 + 3 * 169 = 515. The ticks run
// from the points out through the margin.
TEST(PrepareTileDrawboard, TicksAtTheConnectionPoints) {
    TileState tiles;
    PrepareTileDrawboard(tiles, 2, 1.0);
    EXPECT_EQ(tiles.Board.width(), 508 + 16);
    EXPECT_EQ(tiles.TilePointSpacing, 169);
    const QPoint left = tiles.TileConnectionPoints[8]; // (8, 177)
    ASSERT_EQ(left, QPoint(8, 177));
    for (int x = 0; x <= 8; ++x)
        EXPECT_TRUE(sameColor(tiles.Board.pixel(x, 177), kBlack)) << x;
    // The tick ends on the connection point and does not reach into the drawing area.
    EXPECT_FALSE(sameColor(tiles.Board.pixel(9, 177), kBlack));
    // The right side's point (515, 177) gets its tick out to 523.
    for (int x = 515; x <= 523; ++x)
        EXPECT_TRUE(sameColor(tiles.Board.pixel(x, 177), kBlack)) << x;
    TileState corners;
    PrepareTileDrawboard(corners, 3, 1.0);
    for (int k = 0; k <= 8; ++k) { // a corner gets two ticks
        EXPECT_TRUE(sameColor(corners.Board.pixel(k, 8), kBlack));
        EXPECT_TRUE(sameColor(corners.Board.pixel(8, k), kBlack));
    }
}

std::set<std::uint32_t> coloursOf(const Bitmap32& b) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            colours.insert(b.pixel(x, y).value & 0xFFFFFFu);
    return colours;
}

// The type sets how many colours a stroke shows: one for 2, two for 4 and four for 8. In the
// twofold case the stroke and its half turn are both black.
TEST(DrawTileStroke, EchoesByTypeAndRecordsJoins) {
    struct Case {
        int type;
        std::set<std::uint32_t> colours; // besides white
    };
    const Case cases[] = {
        {2, {0x000000u}}, {4, {0x000000u, 0x0000FFu}}, {8, {0x000000u, 0xFF0000u, 0x0000FFu, 0x008000u}}};
    for (const Case& c : cases) {
        TileState tiles;
        tiles.Board = Bitmap32(200, 200);
        // Passed by reference: false makes the first point start a stroke, and the call sets it to
        // true so that the second point is joined to the first.
        bool continues = false;
        ASSERT_TRUE(DrawTileStroke(tiles, continues, c.type, 1, 30, 50));
        EXPECT_TRUE(continues);
        EXPECT_EQ(coloursOf(tiles.Board).size(), 1u); // the first point draws nothing
        ASSERT_TRUE(DrawTileStroke(tiles, continues, c.type, 1, 60, 55));
        std::set<std::uint32_t> colours = coloursOf(tiles.Board);
        colours.erase(0xFFFFFFu);
        EXPECT_EQ(colours, c.colours) << c.type;
        ASSERT_EQ(tiles.TileStrokes.size(), 2u);
        EXPECT_FALSE(tiles.TileStrokes[0].joined);
        EXPECT_TRUE(tiles.TileStrokes[1].joined);
        EXPECT_EQ(tiles.TileStrokes[1].type, c.type);
        // The half turn of the latest point on the 200 by 200 board: 200 - 60 = 140 and 200 - 55 =
        // 145.
        EXPECT_EQ(tiles.TileLastPoints[1], QPoint(140, 145));
    }
}

// A full store refuses the point: the call returns false, adds nothing and leaves the flag alone,
// so no stroke is seen as begun.
TEST(DrawTileStroke, StopsWhenTheStoreIsFull) {
    TileState tiles;
    tiles.Board = Bitmap32(50, 50);
    tiles.TileStrokes.resize(TileState::kMaxStrokePoints);
    bool continues = false;
    EXPECT_FALSE(DrawTileStroke(tiles, continues, 2, 1, 10, 10));
    EXPECT_EQ(tiles.TileStrokes.size(), std::size_t(TileState::kMaxStrokePoints));
    EXPECT_FALSE(continues);
}

TEST(DrawTileGrid, LightGreyUnderTheStrokesAndBackToWhite) {
    Bitmap32 board(524, 524);
    board.setPixel(100, 8, Pixel32(0xFF000000u)); // a stroke on a grid row stays
    DrawTileGrid(board, 2, true);
    EXPECT_TRUE(sameColor(board.pixel(50, 8), Color::fromRgb(230, 230, 230)));
    EXPECT_TRUE(sameColor(board.pixel(100, 8), kBlack));
    EXPECT_TRUE(sameColor(board.pixel(8, 8), kWhite)); // rows run from pixel 9
    // Taking the grid away turns its grey back to white and leaves the black stroke pixel on the
    // same row as it is.
    DrawTileGrid(board, 2, false);
    for (int x = 0; x < 524; ++x)
        EXPECT_FALSE(sameColor(board.pixel(x, 8), Color::fromRgb(230, 230, 230)));
    EXPECT_TRUE(sameColor(board.pixel(100, 8), kBlack));
}

// Higher accuracy gives a larger tile: 40, 54 and 175 for 1, 5 and 10. In each of these cases the
// size is at least the second argument, which is why accuracy 5 gives 100 rather than 54 when that
// argument is 100.
TEST(ManualTile, SizeByAccuracy) {
    EXPECT_EQ(ManualTileSize(525, 40, 5), 54);
    EXPECT_EQ(ManualTileSize(525, 40, 10), 175);
    EXPECT_EQ(ManualTileSize(525, 40, 1), 40);
    EXPECT_EQ(ManualTileSize(525, 100, 5), 100);
}

TEST(ManualTile, ReplaysTheStrokeScaledWithoutTheMargin) {
    TileState tiles;
    tiles.Board = Bitmap32(525, 525);
    bool continues = false;
    DrawTileStroke(tiles, continues, 2, 3, 100, 262);
    DrawTileStroke(tiles, continues, 2, 3, 400, 262);
    const Bitmap32 tile = RenderManualTile(tiles, 525, 40, 10); // T = 175, margin c = 2
    EXPECT_EQ(tile.width(), 175 - 4);
    int blacks = 0;
    for (int x = 0; x < tile.width(); ++x)
        blacks += sameColor(tile.pixel(x, 87 - 2), kBlack);
    // The scale is 175 / 525, a third, so the stroke from 100 to 400 is about 100 pixels long; 90
    // leaves room for rounding. Its row is 262 / 3, about 87, less the margin of 2.
    EXPECT_GT(blacks, 90); // the line from x 33 to 133, and its half turn on the same row
}

// A stroke from a side's connection point reaches the tile's edge, and its half turn the opposite
// edge, whatever the tile's size: the tiles' lines meet across the board.
TEST(ManualTile, StrokesFromASideReachTheTileEdge) {
    // These accuracies give sizes 40, 54 and 175, where the margin of 8 shrinks to about 0.6, 0.8
    // and 2.7 pixels. Rounding it wrongly would leave a gap at the edge at some sizes only.
    for (int accuracy : {1, 5, 10}) {
        TileState tiles;
        tiles.Board = Bitmap32(525, 525);
        // The flag is not reset between the calls, so the four points form one line from the left
        // side to the top side.
        bool continues = false;
        DrawTileStroke(tiles, continues, 2, 3, 8, 262); // the left side's middle point
        DrawTileStroke(tiles, continues, 2, 3, 60, 262);
        DrawTileStroke(tiles, continues, 2, 3, 262, 60);
        DrawTileStroke(tiles, continues, 2, 3, 262, 8); // the top side's middle point
        const Bitmap32 tile = RenderManualTile(tiles, 525, 40, accuracy);
        const int last = tile.width() - 1, mid = Round(last / 2.0);
        // Black on the edge pixel at `at` or one beside it along the edge.
        auto blackOnEdge = [&tile](QPoint at, QPoint along) {
            // One pixel either way is allowed along the edge, as scaling may round the middle
            // differently, but none away from the edge: a line that stops short of it fails.
            for (int d = -1; d <= 1; ++d) {
                const QPoint q = at + d * along;
                if (tile.contains(q.x(), q.y()) && sameColor(tile.pixel(q.x(), q.y()), kBlack)) return true;
            }
            return false;
        };
        EXPECT_TRUE(blackOnEdge({0, mid}, {0, 1})) << accuracy;    // left edge
        EXPECT_TRUE(blackOnEdge({last, mid}, {0, 1})) << accuracy; // its half turn on the right edge
        EXPECT_TRUE(blackOnEdge({mid, 0}, {1, 0})) << accuracy;    // top edge
        EXPECT_TRUE(blackOnEdge({mid, last}, {1, 0})) << accuracy; // bottom edge
    }
}

TEST(ManualBoard, WithoutRotationsEveryCellIsTheTile) {
    Bitmap32 tile(20, 20);
    // This pixel lies off the centre and off the diagonals, so a turned cell would differ from the
    // tile; a half turn would move it to (16, 15).
    tile.setPixel(3, 4, Pixel32(0xFF000000u));
    tile.setPixel(5, 5, Pixel32::fromRgb(230, 230, 230)); // grid grey is taken away
    Random random(2);
    const Bitmap32 board = CreateManualTruchetBoard(tile, 4, 3, false, random, test::NoProgress());
    ASSERT_EQ(board.width(), 80);
    ASSERT_EQ(board.height(), 60);
    Bitmap32 clean = tile;
    clean.setPixel(5, 5, Pixel32(0xFFFFFFFFu));
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(board.image().copy(c * 20, r * 20, 20, 20), clean.image());
}

TEST(TileTracing, ThresholdedIntoTheBoardAndPreview) {
    // The area inside the margins is 100 pixels wide, so the picture of 50 is doubled. Board x 20
    // falls in its dark left half, and x 100 in the right half, whose mean of 250 is above the
    // threshold and gives white.
    Bitmap32 board(116, 116);
    Bitmap32 picture(50, 50, Pixel32::fromRgb(200, 200, 200)); // mean below 230: black
    for (int y = 0; y < 50; ++y)
        for (int x = 25; x < 50; ++x)
            picture.setPixel(x, y, Pixel32::fromRgb(250, 250, 250));
    const Bitmap32 preview = PlaceTileTracing(board, picture, 40);
    EXPECT_EQ(preview.width(), 40);
    EXPECT_TRUE(sameColor(board.pixel(20, 50), kBlack));
    EXPECT_TRUE(sameColor(board.pixel(100, 50), kWhite));
    EXPECT_TRUE(sameColor(board.pixel(4, 50), kWhite)); // the margin stays
    EXPECT_TRUE(sameColor(preview.pixel(5, 5), kBlack));
}

} // namespace
} // namespace tv
