/*
 * Feeds parameter structs straight into the harmonograph and pantograph computations and compares
 * the resulting points, linkage values and bounds with worked numbers. The density test is the
 * exception: it goes through the panel controls of the fixture, because it checks how a slider
 * position becomes a parameter. Bounds come in two sets, raw for the curve before recentring and
 * drawn for the curve after it, and the later tests check how one follows from the other.
 */
#include "core/panels/HarmPanel.h"
#include "generators/pendulum/CurveParams.h"
#include "generators/pendulum/PendulumControls.h"
#include "tests/generators/pendulum/PendulumFixture.h"

#include <cmath>

namespace tv::test {
namespace {

// The last point index is the largest multiple of three not above amount times multiplier, since
// the Bezier chain uses up three points per segment. 1000 x 5 = 5000 gives 4998, and 500 x 5 =
// 2500 gives 2499. With noInterpolation set the multiplier adds no points, so 1000 x 5 stays at
// 999. The vector holds one point more than the index, hence the - 1.
TEST(CurveEngines, PointCountFollowsAmountMultiplierAndInterpolation) {
    struct Case {
        int amount, multiplier;
        bool noInterpolation;
        int expected;
    } cases[] = {{1000, 1, false, 999}, {1000, 5, false, 4998}, {1000, 5, true, 999}, {500, 5, false, 2499}};
    for (const Case& c : cases) {
        HarmonographParams h;
        h.width = 800, h.height = 600;
        h.amount = c.amount, h.multiplier = c.multiplier, h.noInterpolation = c.noInterpolation;
        EXPECT_EQ(int(ComputeHarmonograph(h).points.size()) - 1, c.expected)
            << c.amount << " x" << c.multiplier;
        PantographParams p;
        p.width = 800, p.height = 600;
        p.amount = c.amount, p.multiplier = c.multiplier, p.noInterpolation = c.noInterpolation;
        EXPECT_EQ(int(ComputePantograph(p).points.size()) - 1, c.expected)
            << c.amount << " x" << c.multiplier;
    }
}

// With no pendulum active only the pan moves the points away from the centre (400, 300): y = 300 +
// 50% of 800 = 700.
TEST(CurveEngines, UntickedPendulumsLeaveEveryPointAtTheCentrePlusThePan) {
    HarmonographParams p;
    p.width = 800, p.height = 600;
    p.active = {false, false, false, false};
    p.panYPercent = 50; // half the canvas width, not its height
    const CurveResult r = ComputeHarmonograph(p);
    ASSERT_EQ(r.points.size(), 1000u);
    for (const CurvePoint& pt : r.points) {
        ASSERT_FLOAT_EQ(pt.x, 400.0f);
        ASSERT_FLOAT_EQ(pt.y, 700.0f);
    }
}

TEST(CurveEngines, DampingDivisorsAndTheirEffect) {
    // -75 and 25 give factors of the same size, so negative and positive settings are scaled by
    // different divisors.
    EXPECT_FLOAT_EQ(DampingFactor(-75), -0.001f);
    EXPECT_FLOAT_EQ(DampingFactor(25), 0.001f);
    EXPECT_FLOAT_EQ(DampingFactor(0), 0.0f);
    // One pendulum swinging: a negative damping grows the swing over time, a positive one shrinks it.
    auto spreadOfTail = [](int damping) {
        HarmonographParams p;
        p.width = 800, p.height = 600, p.zoomPercent = 100;
        p.active = {true, false, false, false};
        p.damping = {damping, 0, 0, 0};
        const CurveResult r = ComputeHarmonograph(p);
        float head = 0, tail = 0;
        // Compares the widest swing around the centre x of 400 in the first 100 points with that
        // in the last 100. A ratio above 1 means that the swing grew along the curve.
        for (std::size_t i = 0; i < 100; ++i) {
            head = std::max(head, std::fabs(r.points[i].x - 400.0f));
            tail = std::max(tail, std::fabs(r.points[r.points.size() - 1 - i].x - 400.0f));
        }
        return tail / head;
    };
    EXPECT_GT(spreadOfTail(-60), 1.2f);
    EXPECT_LT(spreadOfTail(60), 0.5f);
    EXPECT_NEAR(spreadOfTail(0), 1.0f, 0.05f);
}

TEST_F(PendulumTest, DensitySliderGivesTheTimeDivisor) {
    struct Case {
        // The divisor falls as the slider rises, and the two add up to 30: position 25 gives 5,
        // position 5 gives 25.
        int position, divisor;
    } cases[] = {{25, 5}, {5, 25}, {20, 10}};
    for (const Case& c : cases) {
        f.harm().HarmDensBar.setPosition(c.position);
        EXPECT_EQ(ReadHarmonographParams(app, 100, 100).densityDivisor, c.divisor) << c.position;
    }
}

TEST(CurveEngines, PantographDefaultsGiveTheLinkageAndFirstPoint) {
    PantographParams p;
    p.width = 800, p.height = 600;
    const PantographGeometry g = PantographGeometryOf(p);
    EXPECT_EQ(g.m, 140);
    EXPECT_EQ(g.spacing, 280);
    EXPECT_EQ(g.rod, 310);
    const CurvePoint first = PantographRawPoint(p, 0, 999);
    EXPECT_NEAR(first.x, 225.50f, 0.01f);
    EXPECT_NEAR(first.y, 560.17f, 0.01f);
    // The enlarged drawing scales the pen path by the multiplier.
    p.multiplier = 5;
    // The tolerance grows with the multiplier as well: 5 x 0.01 = 0.05.
    EXPECT_NEAR(PantographRawPoint(p, 0, 4998).x, 5 * 225.50f, 0.05f);
}

// The recentring bounds start from the canvas (max 0, min the canvas size), not from the curve:
// a curve beside the canvas keeps the canvas edge as its bound on that side.
TEST(CurveEngines, PantographBoundsStartFromTheCanvas) {
    struct Case {
        const char* what;
        int side;       // square canvas
        int paperSpeed; // 180: the paper turns far enough to carry the pen path below 0
    } cases[] = {{"path wholly beyond a small canvas", 100, 0},
                 {"path inside a large canvas", 4000, 0},
                 {"path reaching negative coordinates", 100, 180}};
    for (const Case& c : cases) {
        PantographParams p;
        p.width = p.height = c.side, p.zoomPercent = 100, p.paperSpeed = c.paperSpeed;
        // Recentring moves the middle of the raw bounds, not that of the path, to the canvas
        // centre. Take a path from 200 to 300 on a canvas of 100: the raw bounds are 100 to 300
        // with middle 200, the path's middle is 250, so the drawing ends up 50 past the canvas
        // centre.
        const CurveResult r = ComputePantograph(p);
        ASSERT_TRUE(r.ok) << c.what;
        const int n = int(r.points.size()) - 1;
        // Starts inside out, so the first included point sets all four bounds.
        CurveBounds own{1e9f, -1e9f, 1e9f, -1e9f};
        for (int i = 0; i <= n; ++i)
            own.include(PantographRawPoint(p, i, n));
        const float side = float(c.side);
        EXPECT_FLOAT_EQ(r.raw.minX, std::min(side, own.minX)) << c.what;
        EXPECT_FLOAT_EQ(r.raw.maxX, std::max(0.0f, own.maxX)) << c.what;
        EXPECT_FLOAT_EQ(r.raw.minY, std::min(side, own.minY)) << c.what;
        EXPECT_FLOAT_EQ(r.raw.maxY, std::max(0.0f, own.maxY)) << c.what;
        // The drawing is recentred on those bounds.
        EXPECT_NEAR((r.drawn.minY + r.drawn.maxY) / 2 - side / 2,
                    (own.minY + own.maxY) / 2 - (r.raw.minY + r.raw.maxY) / 2, 0.05f)
            << c.what;
    }
    // The small canvas: the path lies below it, so the canvas height is its lower bound.
    PantographParams small;
    small.width = small.height = 100, small.zoomPercent = 100;
    EXPECT_FLOAT_EQ(ComputePantograph(small).raw.minY, 100.0f);
    small.paperSpeed = 180;
    EXPECT_LT(ComputePantograph(small).raw.minX, 0.0f);
}

TEST(CurveEngines, HarmonographBoundsContainTheCentreAndRecentre) {
    HarmonographParams p;
    p.width = 800, p.height = 600, p.zoomPercent = 100;
    p.active = {true, false, false, false};
    p.phase = {15, 0, 0, 0};
    const CurveResult r = ComputeHarmonograph(p);
    // The canvas centre x of 400 lies within the raw bounds, and after recentring the drawn bounds
    // are symmetric around it.
    EXPECT_LE(r.raw.minX, 400.0f);
    EXPECT_GE(r.raw.maxX, 400.0f);
    EXPECT_NEAR((r.drawn.minX + r.drawn.maxX) / 2, 400.0f, 0.01f);
}

} // namespace
} // namespace tv::test
