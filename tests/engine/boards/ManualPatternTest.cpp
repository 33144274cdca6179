/*
 * Checks the path from a hand-drawn stroke to a repeated pattern: a board point is mapped into its
 * tile, copies of the stroke are laid on a grid, and the finished bitmap is drawn from the
 * application state. The tiling tests share a fixture that sends its stroke through
 * TileManualStroke into a recorder, so copies are compared as lists of points, not as pixels. They
 * pair polylines by their place in the list and so rely on the same copy order in each layout.
 */
#include "core/Numbers.h"
#include "core/state/BoardState.h"
#include "engine/boards/ManualPatternControls.h"
#include "tests/engine/boards/SegmentRecorder.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Manual board of side B = 500; the tile is the square from 100 to 400.
TEST(MapManualPointTest, BoardPositionsGiveTheirTilePositions) {
    struct Case {
        int x;
        bool seamless;
        int lastX;
        int boardX;
        int tileX;
        bool joined;
    };
    const Case cases[] = {
        {100, false, 100, 100, 0, true},
        {250, false, 250, 250, 250, true},
        {400, false, 400, 400, 500, true},
        {450, false, 400, 450, 500, false}, // outside the tile: limited to B, unjoined
        {50, false, 100, 50, 0, false},     // limited to 0, unjoined
        {405, true, 395, 105, 8, false},    // wraps to the opposite edge and breaks the line
        {95, true, 390, 395, 492, true},    // wraps close to the last point: joined
        {300, true, 290, 300, 333, true},
    };
    for (const Case& c : cases) {
        // The tile is 300 wide and is stretched to 500, so x = 300 gives (300 - 100) * 500 / 300 =
        // 333. In the seamless cases 405 wraps to 405 - 300 = 105, which is 290 away from the last
        // point at 395, while 95 wraps to 395, only 5 away from 390.
        const ManualPoint p = MapManualPoint(QPoint(c.x, 250), 500, c.seamless, QPoint(c.lastX, 250), true);
        EXPECT_EQ(p.board.x(), c.boardX) << c.x;
        EXPECT_EQ(p.tile.x(), c.tileX) << c.x;
        EXPECT_EQ(p.joined, c.joined) << c.x;
        EXPECT_EQ(p.tile.y(), 250) << c.x;
    }
    // A line already broken stays broken.
    EXPECT_FALSE(MapManualPoint(QPoint(250, 250), 500, false, QPoint(250, 250), false).joined);
}

struct TilingFixture : ::testing::Test {
    Random random{7};
    StrokeStores stroke;
    // Two separate horizontal lines, since an unjoined point starts a new polyline. The stroke
    // spans 80 x 60, and its first point (10, 20) is not the origin, so the tests can tell whether
    // that point is moved onto the grid.
    TilingFixture() {
        stroke.addStrokePoint(10, 20, false);
        stroke.addStrokePoint(90, 20, true);
        stroke.addStrokePoint(90, 80, false);
        stroke.addStrokePoint(10, 80, true);
    }
    // Each call records into a fresh recorder, but the random generator lives in the fixture and
    // is not seeded again between calls.
    std::vector<std::vector<QPoint>> tile(TileLayout layout, int density = 25, int s = 1600, double f = 1.0) {
        ManualTileParams p{s, f, density, layout};
        test::SegmentRecorder rec;
        TileManualStroke(p, stroke, random, rec);
        return rec.polylines;
    }
};

TEST_F(TilingFixture, DensityGivesTheNumberOfCopiesAndPointOneLandsOnTheGrid) {
    const auto lines = tile(TileLayout::Square);
    // n = 25 div 3 = 8: positions -2..12 both ways, two polylines (one break) per copy.
    ASSERT_EQ(lines.size(), 2u * 225u);
    const int s = 1600, n = 8;
    std::size_t copy = 0;
    for (int i = -2; i <= n + 4; ++i)
        for (int j = -2; j <= n + 4; ++j, ++copy) {
            // Copies come out column by column, i outside and j inside, with two polylines each,
            // so copy k owns entries 2k and 2k + 1.
            const auto& first = lines[2 * copy];
            ASSERT_EQ(first.size(), 2u);
            EXPECT_EQ(first[0], QPoint(Round(double(i) * s / n), Round(double(j) * s / n)));
            EXPECT_EQ(first[1] - first[0], QPoint(80, 0));
            EXPECT_EQ(lines[2 * copy + 1][0] - first[0], QPoint(80, 60)); // the unjoined point moves
        }
    // 100 div 3 = 33 copies, at positions -2 to 37, which makes 40 each way.
    EXPECT_EQ(tile(TileLayout::Square, 100).size(), 2u * 40u * 40u);
}

TEST_F(TilingFixture, BrickShiftsEveryEvenRowByHalfAStep) {
    const auto square = tile(TileLayout::Square);
    const auto brick = tile(TileLayout::Brick);
    ASSERT_EQ(square.size(), brick.size());
    const int shift = Round(1600.0 / 8 / 2); // Round(S / 16)
    std::size_t copy = 0;
    for (int i = -2; i <= 12; ++i)
        for (int j = -2; j <= 12; ++j, ++copy) {
            const QPoint d = brick[2 * copy][0] - square[2 * copy][0];
            // Testing for == 0 also sorts negative rows correctly: -2 % 2 is 0, while -1 % 2 is -1
            // and counts as odd.
            EXPECT_EQ(d, QPoint(j % 2 == 0 ? shift : 0, 0)) << i << "," << j;
        }
}

TEST_F(TilingFixture, RandomLayoutsStayWithinTheJitterBound) {
    // The reference uses the same factor of 2, so only jitter and brick offset remain in the
    // differences.
    const auto square = tile(TileLayout::Square, 25, 1600, 2.0);
    for (TileLayout layout : {TileLayout::RandomSquare, TileLayout::RandomBrick}) {
        const auto jittered = tile(layout, 25, 1600, 2.0);
        ASSERT_EQ(jittered.size(), square.size());
        // w = 80, h = 60 at f = 2: |dx| < 40, |dy| < 30, plus the brick offset.
        bool moved = false;
        std::size_t copy = 0;
        for (int i = -2; i <= 12; ++i)
            for (int j = -2; j <= 12; ++j, ++copy) {
                QPoint d = jittered[2 * copy][0] - square[2 * copy][0];
                // Takes off the half step of 1600 / 16 = 100, so one bound serves both layouts.
                if (layout == TileLayout::RandomBrick && j % 2 == 0) d.rx() -= 100;
                EXPECT_LT(std::abs(d.x()), 40);
                EXPECT_LT(std::abs(d.y()), 30);
                moved = moved || d != QPoint();
            }
        EXPECT_TRUE(moved);
    }
}

TEST(CreateManualPatternTest, DoesNothingBeforeTheManualBoardExists) {
    test::TestApp t;
    App& app = t.app;
    app.mesh.GridCols = 50;
    app.mesh.GridCellSize = 20;
    // With a stroke already stored, the empty result below can only come from the board's zero
    // size.
    app.boards.strokes.addStrokePoint(1, 1, false);
    CreateManualPattern(app);
    EXPECT_TRUE(app.bitmaps.TileBmp.isEmpty());

    app.boards.ManualBoardWidth = app.boards.ManualBoardHeight = 400;
    app.form1.FreeGeomBox.setItemIndex(0);
    CreateManualPattern(app);
    // 50 columns of 20 pixels give the width of 1000, and the height follows it.
    ASSERT_EQ(app.bitmaps.TileBmp.width(), 1000);
    EXPECT_EQ(app.bitmaps.TileBmp.height(), 1000);
    // The black frame of the board.
    EXPECT_EQ(app.bitmaps.TileBmp.pixel(0, 500).value & 0xFFFFFFu, 0u);
    EXPECT_EQ(app.bitmaps.TileBmp.pixel(999, 500).value & 0xFFFFFFu, 0u);
    EXPECT_FALSE(app.form1.Viewer.isEmpty());
}

} // namespace
} // namespace tv
