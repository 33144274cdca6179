#include "engine/boards/GeometryShapes.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "tests/engine/boards/SegmentRecorder.h"

#include <gtest/gtest.h>

#include <numbers>

namespace tv {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct Shape {
    std::vector<QPoint> path;
    ShapeCursor cursor;
    test::SegmentRecorder rec;
};
// One shape from the centre of a 400 x 400 preview, heading 0.
Shape addShape(int type, int length, int intensity, int size = 400) {
    Shape s;
    s.cursor.x = s.cursor.y = size / 2;
    s.rec.moveTo(s.cursor.x, s.cursor.y);
    AddGeometryShape(size, size, type, length, intensity, s.cursor, s.path, s.rec);
    return s;
}

TEST(GeometryShapeTest, EachTypeGivesItsPoints) {
    const Shape angle = addShape(1, 0, 10);
    ASSERT_EQ(angle.path, (std::vector<QPoint>{{0, 40}}));

    const Shape curveLeft = addShape(2, 10, 0);
    EXPECT_EQ(curveLeft.path.size(), 10u);
    EXPECT_NEAR(curveLeft.cursor.heading, kTwoPi, 1e-9);
    const Shape curveRight = addShape(2, 10, 25);
    EXPECT_NEAR(curveRight.cursor.heading, -kTwoPi, 1e-9);
    // A full turn comes back near its start.
    EXPECT_LE(std::abs(curveLeft.path.back().x()) + std::abs(curveLeft.path.back().y()), 4);

    const Shape sine = addShape(3, 4, 1);
    EXPECT_EQ(sine.path.size(), 11u);
    EXPECT_EQ(sine.path.front(), QPoint(0, 0));
    EXPECT_EQ(sine.path.back(), QPoint(0, 10)); // u = 10 along the heading (down)
    EXPECT_DOUBLE_EQ(sine.cursor.heading, 0.0);

    // Tooth: u runs along the heading (y), v across it (x = -v at heading 0).
    const Shape tooth = addShape(4, 5, 2);
    ASSERT_EQ(tooth.path.size(), 5u);
    const int v[] = {0, 5, 0, -5, 0};
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(tooth.path[std::size_t(t)].x(), -v[t]) << t;
        EXPECT_EQ(tooth.path[std::size_t(t)].y(), Round(t * 5 / 2.0)) << t;
    }
    EXPECT_TRUE(addShape(0, 10, 10).path.empty());
}

TEST(GeometryShapeTest, AStepOutsideThePreviewEndsThePathWithAZeroRow) {
    // Angle with L 0, I 25 moves 100 down. Three of them in a 200 x 260 preview, from (100, 130):
    // the first stays inside, the second leaves it, the third ends at its first step.
    ShapeRows rows;
    for (int k = 0; k < 3; ++k)
        rows[std::size_t(k)] = {true, 1, 0, 25};
    test::SegmentRecorder rec;
    EXPECT_EQ(BuildShapePath(rows, 200, 260, rec), (std::vector<QPoint>{{0, 0}, {0, 100}, {0, 0}, {0, 0}}));
    EXPECT_EQ(rec.lines, 1);

    // Leaving at once; later shapes that would come back inside still end at their first step,
    // and a shape of several points ends after its first.
    rows[0] = {true, 1, 0, 25}; // (60, 60) -> (60, 160) in a 120 preview: outside
    rows[1] = {true, 3, 4, 2};
    rows[2] = {true, 1, 12, 25}; // would come back up inside
    test::SegmentRecorder rec2;
    EXPECT_EQ(BuildShapePath(rows, 120, 120, rec2), (std::vector<QPoint>{{0, 0}, {0, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(rec2.lines, 0);

    EXPECT_TRUE(PointInBitmap(120, 120, 120, 120));
    EXPECT_FALSE(PointInBitmap(121, 0, 120, 120));
    EXPECT_FALSE(PointInBitmap(0, -1, 120, 120));
}

TEST(GeometryShapeTest, InactiveRowsAddNothingAndShapesChainTheirEnds) {
    ShapeRows rows;
    rows[0] = {true, 1, 0, 10};  // to (0, 40)
    rows[1] = {false, 1, 0, 10}; // skipped
    rows[2] = {true, 1, 0, 10};  // on to (0, 80)
    test::SegmentRecorder rec;
    EXPECT_EQ(BuildShapePath(rows, 400, 400, rec), (std::vector<QPoint>{{0, 0}, {0, 40}, {0, 80}}));
    ASSERT_EQ(rec.polylines.size(), 1u);
    EXPECT_EQ(rec.polylines[0], (std::vector<QPoint>{{200, 200}, {200, 240}, {200, 280}}));
}

struct GeometryTiling : ::testing::Test {
    Random random{11};
    const std::vector<QPoint> path{{0, 0}, {0, 40}, {30, 40}};
    test::SegmentRecorder tile(TileLayout layout, int density = 4, double jitter = 0.5) {
        GeometryTileParams p{800, 2.0, jitter, density, layout};
        test::SegmentRecorder rec;
        TileGeometry(p, path, random, rec);
        return rec;
    }
};

TEST_F(GeometryTiling, BrickShiftsEvenRowsAndSquareDoesNot) {
    const test::SegmentRecorder square = tile(TileLayout::Square);
    const test::SegmentRecorder brick = tile(TileLayout::Brick);
    ASSERT_EQ(square.polylines.size(), 121u);
    ASSERT_EQ(brick.polylines.size(), 121u);
    // Extent at e = 2 of x 0..60 and y 80..80: hw = 30, hh = 0.
    std::size_t copy = 0;
    for (int i = -2; i <= 8; ++i)
        for (int j = -2; j <= 8; ++j, ++copy) {
            const auto& line = square.polylines[copy];
            ASSERT_EQ(line.size(), 3u);
            EXPECT_EQ(line[0], QPoint(i * 200 - 30, j * 200));
            EXPECT_EQ(line[2] - line[0], QPoint(60, 80));
            const QPoint shift = brick.polylines[copy][0] - line[0];
            EXPECT_EQ(shift, QPoint(j % 2 == 0 ? 100 : 0, 0)) << i << "," << j; // Round(S / 8)
        }
}

TEST_F(GeometryTiling, RandomLayoutsStayWithinTheJitterBound) {
    const test::SegmentRecorder square = tile(TileLayout::Square, 4, 2.5);
    for (TileLayout layout : {TileLayout::RandomSquare, TileLayout::RandomBrick}) {
        const test::SegmentRecorder r = tile(layout, 4, 2.5);
        ASSERT_EQ(r.polylines.size(), square.polylines.size());
        bool moved = false;
        std::size_t copy = 0;
        for (int i = -2; i <= 8; ++i)
            for (int j = -2; j <= 8; ++j, ++copy) {
                QPoint d = r.polylines[copy][0] - square.polylines[copy][0];
                if (layout == TileLayout::RandomBrick && j % 2 == 0) d.rx() -= 100;
                // Round(hw / 4 * e * f) = Round(30 / 4 * 2 * 2.5) = 38; hh = 0 gives no vertical jitter.
                EXPECT_LT(std::abs(d.x()), 38);
                EXPECT_EQ(d.y(), 0);
                moved = moved || d != QPoint();
            }
        EXPECT_TRUE(moved);
    }
}

TEST_F(GeometryTiling, APathThatLeftThePreviewReturnsToTheTilesStart) {
    GeometryTileParams p{800, 1.0, 0.5, 4, TileLayout::Square};
    test::SegmentRecorder rec;
    TileGeometry(p, {{0, 0}, {0, 100}, {0, 0}, {0, 0}}, random, rec);
    ASSERT_EQ(rec.polylines.size(), 121u);
    for (const auto& line : rec.polylines) {
        ASSERT_EQ(line.size(), 4u);
        EXPECT_EQ(line[1] - line[0], QPoint(0, 100));
        EXPECT_EQ(line[2], line[0]);
        EXPECT_EQ(line[3], line[0]);
    }
}

TEST_F(GeometryTiling, AnEmptyPathDrawsNoLines) {
    GeometryTileParams p{800, 2.0, 0.5, 4, TileLayout::RandomBrick};
    test::SegmentRecorder rec;
    TileGeometry(p, {QPoint(0, 0)}, random, rec);
    EXPECT_EQ(rec.lines, 0);
    EXPECT_EQ(rec.moves, 121);
}

} // namespace
} // namespace tv
