/*
 * Checks the Tsuro tile generator from its smallest parts up to a finished board. The lengths
 * derived from a tile size place eight entry points on the edge, numbered primitives each join two
 * of them, and a table row of primitives makes up a tile. The first two tests check this
 * arithmetic and the table without drawing, and the next one draws primitives and traces their
 * black pixels. The board tests then compare cells with the tile set and look at the seams between
 * neighbours, and the last test covers the quarter turn by itself.
 */
#include "generators/tiles/TsuroTiles.h"
#include "core/Random.h"
#include "tests/support/NoProgress.h"

#include <gtest/gtest.h>
#include <set>

namespace tv {
namespace {

TEST(TsuroLengths, OfATile) {
    const TsuroLengths l = TsuroLengthsOf(40);
    EXPECT_EQ(l.t1, 13);
    EXPECT_EQ(l.t2, 27);
    EXPECT_EQ(l.t6, 7);
    EXPECT_EQ(l.t10, 4);
    // An entry point t1 from one corner of an edge is t2 from the other, so the two must add up to
    // the whole side: 13 + 27 = 40.
    for (int b = 25; b <= 100; ++b)
        EXPECT_EQ(TsuroLengthsOf(b).t1 + TsuroLengthsOf(b).t2, b) << b; // turns map entries onto entries
}

TEST(TsuroTileTable, EveryTileJoinsEachEntryPointOnce) {
    std::set<int> used;
    for (int t = 1; t <= kTsuroTiles; ++t) {
        // One counter for each entry point, fresh for each tile. Tile and primitive numbers start
        // at 1, so row 0 of either table is not looked at.
        int seen[8] = {};
        for (int n : kTsuroTileTable[std::size_t(t)]) {
            ASSERT_GE(n, 1);
            ASSERT_LE(n, kTsuroPrimitives);
            used.insert(n);
            for (int e : kTsuroPrimitiveJoins[std::size_t(n)])
                ++seen[e];
        }
        for (int e = 0; e < 8; ++e)
            EXPECT_EQ(seen[e], 1) << "tile " << t << " entry " << e;
    }
    // The set gathers primitives over all tiles, so these two checks must stay after the loop.
    EXPECT_EQ(used.count(15), 0u); // drawn but used by no tile
    EXPECT_EQ(used.size(), 27u);
}

// The black pixels of a primitive as one 8-connected stroke, and where it meets the tile's edge.
struct Stroke {
    int pixels = 0;
    int components = 0;
    std::vector<QPoint> border;
};
// Scans row by row; a black pixel not yet seen starts a new component, and the stack then marks
// all that is connected to it, diagonals included. Pixels and border points are counted by the
// scan and not by the fill, so each is counted once whatever component it is in.
Stroke strokeOf(const Bitmap32& b) {
    Stroke s;
    std::vector<char> seen(std::size_t(b.width() * b.height()), 0);
    auto isBlack = [&b](int x, int y) { return b.contains(x, y) && sameColor(b.pixel(x, y), kBlack); };
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            if (!isBlack(x, y)) continue;
            ++s.pixels;
            if (x == 0 || y == 0 || x == b.width() - 1 || y == b.height() - 1) s.border.push_back({x, y});
            if (seen[std::size_t(y * b.width() + x)]) continue;
            ++s.components;
            std::vector<QPoint> todo{{x, y}};
            seen[std::size_t(y * b.width() + x)] = 1;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx, ny = p.y() + dy;
                        // The order of the two tests matters: isBlack turns down neighbours
                        // outside the bitmap, such as x = -1, before they are used as an index
                        // into seen.
                        if (!isBlack(nx, ny) || seen[std::size_t(ny * b.width() + nx)]) continue;
                        // Marked when pushed, not when popped, so a pixel with several black
                        // neighbours goes on the stack once.
                        seen[std::size_t(ny * b.width() + nx)] = 1;
                        todo.push_back({nx, ny});
                    }
            }
        }
    return s;
}

TEST(TsuroPrimitives, EachIsOneStrokeBetweenItsTwoEntryPoints) {
    for (int b : {25, 40, 100}) {
        const TsuroLengths l = TsuroLengthsOf(b);
        for (int n = 1; n <= kTsuroPrimitives; ++n) {
            const Bitmap32 p = DrawTsuroPrimitive(n, b);
            const Stroke s = strokeOf(p);
            EXPECT_GT(s.pixels, 0) << "b " << b << " primitive " << n;
            EXPECT_EQ(s.components, 1) << "b " << b << " primitive " << n;
            bool reaches[2] = {false, false};
            for (const QPoint& q : s.border) {
                bool near = false;
                for (int k = 0; k < 2; ++k) {
                    QPoint e = TsuroEntryPoint(kTsuroPrimitiveJoins[std::size_t(n)][std::size_t(k)], l);
                    // A point on the right or bottom edge can have the coordinate b, one past the
                    // last pixel: 40 becomes 39 on a tile of 40.
                    e = QPoint(std::min(e.x(), b - 1), std::min(e.y(), b - 1)); // the edge pixel of the point
                    if (std::abs(q.x() - e.x()) <= 1 && std::abs(q.y() - e.y()) <= 1)
                        near = reaches[k] = true;
                }
                // Two different demands: near fails a stroke that touches the edge somewhere else,
                // while reaches fails one that stops short of either end.
                EXPECT_TRUE(near) << "b " << b << " primitive " << n << " at " << q.x() << "," << q.y();
            }
            EXPECT_TRUE(reaches[0] && reaches[1]) << "b " << b << " primitive " << n;
        }
    }
}

TEST(TsuroBoard, SizeAndUnturnedTiles) {
    Random random(5);
    Bitmap32 board;
    // After the bitmap come the tile size, the columns and the rows: 40 x 40 pixels across and 27
    // x 40 down give 1600 x 1080.
    CreateTsuroBoard(board, 40, 40, 27, false, random, test::NoProgress());
    EXPECT_EQ(board.width(), 1600);
    EXPECT_EQ(board.height(), 1080);
    const std::vector<Bitmap32> tiles = CreateTsuroTiles(40);
    ASSERT_EQ(tiles.size(), 35u);
    // First, middle and last columns and rows; the last cell starts at 1560, 1040 and ends exactly
    // at the board's edge.
    for (int col : {0, 17, 39})
        for (int row : {0, 13, 26}) {
            const QImage cell = board.image().copy(col * 40, row * 40, 40, 40);
            bool found = false;
            for (const Bitmap32& t : tiles)
                found = found || cell == t.image();
            EXPECT_TRUE(found) << col << "," << row;
        }
}

TEST(TsuroBoard, RandomTurnsStillJoinTheNeighbours) {
    Random random(9);
    Bitmap32 board;
    CreateTsuroBoard(board, 40, 6, 5, true, random, test::NoProgress());
    // Along every inner cell edge the paths meet: black on one side means black on the other
    // within a pixel, at the entry rows 13 and 27.
    for (int col = 1; col < 6; ++col)
        for (int row = 0; row < 5; ++row)
            for (int at : {13, 27}) {
                // x is the first pixel column of the right-hand cell and x - 1 the last of the
                // left-hand one. For col 1, row 0 and entry 13, columns 39 and 40 are compared
                // over rows 12 to 14.
                const int y = row * 40 + at, x = col * 40;
                auto blackNear = [&](int cx) {
                    for (int dy = -1; dy <= 1; ++dy)
                        if (sameColor(board.pixel(cx, y + dy), kBlack)) return true;
                    return false;
                };
                EXPECT_EQ(blackNear(x - 1), blackNear(x)) << col << "," << row << "," << at;
            }
}

TEST(TurnQuarter, FourTurnsGiveTheTileBack) {
    // Unequal sides and a single marked corner make a wrong direction or unswapped sides show up.
    Bitmap32 t(3, 2);
    t.setPixel(2, 0, Pixel32(0xFF000000u));
    const Bitmap32 once = TurnQuarter(t, 1);
    EXPECT_EQ(once.width(), 2);
    EXPECT_EQ(once.height(), 3);
    EXPECT_EQ(once.pixel(1, 2), Pixel32(0xFF000000u)); // clockwise: top right goes bottom right
    // With the turn already in once, 1 + 2 + 1 quarter turns make a full circle.
    EXPECT_EQ(TurnQuarter(TurnQuarter(once, 2), 1).image(), t.image());
}

} // namespace
} // namespace tv
