/*
 * Checks the arithmetic behind the goo brush in three layers: the weight at a point of the brush,
 * the change of polar coordinates in each mode, and the pair of vector maps built from both.
 * Positions are relative to the brush centre, with 1 at the rim. BuildGooBrushMaps turns the moved
 * position into a pixel offset, scales it by the weight and stores it as a fixed-point number in
 * which 65536 is one pixel. The map tests recompute single cells by hand from GooBrushWeight.
 */
#include "generators/goo/GooKernels.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace tv {
namespace {

TEST(GooBrushWeight, ZeroAtTheRimAndBeyondAndAtMostThePressure) {
    for (double pinch : {-1.0, 0.0, 1.0})
        for (double feather : {0.0, 0.12, 1.0}) {
            const GooBrushSettings b{0.8, pinch, feather};
            EXPECT_EQ(GooBrushWeight(b, 1.0, 0.0), 0.0);
            // The distance counts, not the single coordinates: (0.8, 0.8) is about 1.13 from the
            // centre and so outside the brush.
            EXPECT_EQ(GooBrushWeight(b, 0.8, 0.8), 0.0);
            EXPECT_NEAR(GooBrushWeight(b, 0.0, 0.0), 0.8, 1e-12);
            double last = 1.0;
            for (double d = 0.0; d < 1.0; d += 0.05) { // falls off toward the rim
                const double w = GooBrushWeight(b, d, 0.0);
                // The tiny tolerance allows for rounding where the profile is flat; apart from
                // that, the weight may never rise on the way out.
                EXPECT_LE(w, last + 1e-12);
                EXPECT_GE(w, 0.0);
                last = w;
            }
        }
}

// Compared halfway to the rim: pinch -1 widens the profile, pinch 1 narrows it to a peak, and full
// feather lowers the weight.
TEST(GooBrushWeight, PinchAndFeatherShapeTheProfile) {
    const double at = 0.5;
    const double flat = GooBrushWeight({1.0, -1.0, 0.0}, at, 0.0);
    const double plain = GooBrushWeight({1.0, 0.0, 0.0}, at, 0.0);
    const double peaked = GooBrushWeight({1.0, 1.0, 0.0}, at, 0.0);
    EXPECT_GT(flat, plain);
    EXPECT_GT(plain, peaked);
    EXPECT_LT(GooBrushWeight({1.0, 0.0, 1.0}, at, 0.0), plain);
}

TEST(GooKernelParameter, ByMode) {
    EXPECT_DOUBLE_EQ(GooKernelParameter(GooMode::Warp, 20), 0.2);
    // Zoom runs against the slider: 1 - 0.2 = 0.8.
    EXPECT_DOUBLE_EQ(GooKernelParameter(GooMode::Zoom, 20), 0.8);
    EXPECT_DOUBLE_EQ(GooKernelParameter(GooMode::Twirl, 35), 0.35);
    // Flower gives whole numbers, from 1 at slider position 0 to 17 at 100.
    EXPECT_DOUBLE_EQ(GooKernelParameter(GooMode::Flower, 20), 4.0);
    EXPECT_DOUBLE_EQ(GooKernelParameter(GooMode::Flower, 0), 1.0);
    EXPECT_DOUBLE_EQ(GooKernelParameter(GooMode::Flower, 100), 17.0);
}

TEST(ApplyGooKernel, ZoomTwirlFlower) {
    for (double r : {0.0, 0.3, 1.0}) {
        // With parameter 1 the radius is scaled: 0.3 becomes 0.27 in direction 0 and 0.33 in
        // direction 1. With parameter 0 a fixed 0.1 is taken off instead, so a radius of 0 becomes
        // -0.1; negative radii are allowed.
        EXPECT_NEAR(ApplyGooKernel(GooMode::Zoom, 0, 1.0, {r, 0.4}).r, 0.9 * r, 1e-12);
        EXPECT_NEAR(ApplyGooKernel(GooMode::Zoom, 1, 1.0, {r, 0.4}).r, 1.1 * r, 1e-12);
        EXPECT_NEAR(ApplyGooKernel(GooMode::Zoom, 0, 0.0, {r, 0.4}).r, r - 0.1, 1e-12);
    }
    EXPECT_NEAR(ApplyGooKernel(GooMode::Twirl, 0, 0.5, {0.5, 1.0}).theta, 1.5, 1e-12);
    EXPECT_NEAR(ApplyGooKernel(GooMode::Twirl, 1, 0.5, {0.5, 1.0}).theta, 0.5, 1e-12);
    const double upper = -std::numbers::pi / 2; // v < 0: above the centre
    EXPECT_EQ(ApplyGooKernel(GooMode::Flower, 1, 1.0, {0.7, upper}).r, 0.0);
    EXPECT_EQ(ApplyGooKernel(GooMode::Flower, 1, 1.0, {0.7, 0.0}).r, 0.0);
    EXPECT_NEAR(ApplyGooKernel(GooMode::Flower, 0, 1.0, {0.7, upper}).r, -0.7, 1e-12);
    EXPECT_NEAR(ApplyGooKernel(GooMode::Flower, 1, 1.0, {0.7, std::numbers::pi / 2}).r, 0.7, 1e-12);
    // Warp returns the position unchanged, which is why its brush map holds bare weights.
    const Polar warp = ApplyGooKernel(GooMode::Warp, 1, 0.9, {0.3, 0.2});
    EXPECT_EQ(warp.r, 0.3);
    EXPECT_EQ(warp.theta, 0.2);
}

// One map per direction, indexed 0 and 1. With side 21 the centre is cell 10 and the rim is 10
// cells away.
std::array<VectorMap, 2> maps(int side) {
    return {VectorMap(side, side), VectorMap(side, side)};
}

TEST(BuildGooBrushMaps, TwirlWithoutStrengthMovesNothing) {
    auto m = maps(21);
    BuildGooBrushMaps(m, GooMode::Twirl, 0.0, {1.0, 0.0, 0.12});
    EXPECT_TRUE(m[0].isZero());
    EXPECT_TRUE(m[1].isZero());
}

TEST(BuildGooBrushMaps, WarpHoldsTheWeights) {
    auto m = maps(21);
    const GooBrushSettings b{0.5, 0.0, 0.12};
    BuildGooBrushMaps(m, GooMode::Warp, 0.2, b);
    // The weight at the centre is the pressure: 0.5 * 65536 = 32768, stored in both components.
    EXPECT_EQ(m[0].at(10, 10), (FixedVector{32768, 32768}));
    EXPECT_EQ(m[0].at(0, 0), FixedVector{});
    // Cell (12, 6) is at u = (12 - 10) / 10 = 0.2 and v = (6 - 10) / 10 = -0.4.
    const int w = int(std::nearbyint(GooBrushWeight(b, 0.2, -0.4) * 65536));
    EXPECT_EQ(m[0].at(12, 6), (FixedVector{w, w}));
    EXPECT_TRUE(m[1].isZero());
}

TEST(BuildGooBrushMaps, ZoomOutSamplesTowardTheCentreAndInAway) {
    auto m = maps(21);
    const GooBrushSettings b{1.0, 0.0, 0.0};
    BuildGooBrushMaps(m, GooMode::Zoom, 1.0, b);
    // At (15, 10): u = 0.5, v = 0; out: r -> 0.45, so dx = (1.45 * 10) - 15 = -0.5, times the weight.
    const double w = GooBrushWeight(b, 0.5, 0.0);
    // The product is narrowed to float before scaling because the comparison is exact and the last
    // digit would otherwise differ.
    EXPECT_EQ(m[0].at(15, 10).x, int(std::nearbyint(double(float(-0.5 * w)) * 65536)));
    EXPECT_EQ(m[0].at(15, 10).y, 0);
    // Direction 1 mirrors it: the radius grows to 0.55, the sample lies at 15.5, and the offset is
    // +0.5.
    EXPECT_EQ(m[1].at(15, 10).x, int(std::nearbyint(double(float(0.5 * w)) * 65536)));
    EXPECT_EQ(m[0].at(10, 10), FixedVector{}); // the centre stays
}

TEST(BuildGooBrushMaps, FlowerInPullsTheUpperHalfToTheCentre) {
    auto m = maps(21);
    const GooBrushSettings b{1.0, 0.0, 0.0};
    BuildGooBrushMaps(m, GooMode::Flower, 1.0, b);
    // (13, 4): u = 0.3, v = -0.6; r := 0, so the vector points at the centre, by the weight.
    const double w = GooBrushWeight(b, 0.3, -0.6);
    // From (13, 4) to the centre (10, 10) is -3 across and +6 down.
    EXPECT_EQ(m[1].at(13, 4).x, int(std::nearbyint(double(float(-3.0 * w)) * 65536)));
    EXPECT_EQ(m[1].at(13, 4).y, int(std::nearbyint(double(float(6.0 * w)) * 65536)));
}

} // namespace
} // namespace tv
