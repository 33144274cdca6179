#include "engine/effects/PenStrokes.h"
#include "tests/engine/effects/EffectFixtures.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(PenLevels, EachLevelScaledDownByItsNumberPlusOne) {
    PenStrokeParams params;
    params.depth = 3;
    PenLevels levels;
    buildPenLevels(test::PhotoLikePicture(100, 60), params, levels);
    const int expected[3][2] = {{50, 30}, {33, 20}, {25, 15}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(levels[std::size_t(i)].width(), expected[i][0]) << i;
        EXPECT_EQ(levels[std::size_t(i)].height(), expected[i][1]) << i;
    }
    EXPECT_TRUE(levels[3].isEmpty());
}

TEST(PenLevels, GreyWhenColoursAreDiscarded) {
    PenStrokeParams params;
    params.depth = 2;
    params.noColour = true;
    PenLevels levels;
    buildPenLevels(test::PhotoLikePicture(80, 80), params, levels);
    for (int i = 0; i < 2; ++i)
        for (int y = 0; y < levels[std::size_t(i)].height(); ++y)
            for (int x = 0; x < levels[std::size_t(i)].width(); ++x) {
                const Pixel32 p = levels[std::size_t(i)].pixel(x, y);
                ASSERT_TRUE(p.red() == p.green() && p.green() == p.blue()) << i << ":" << x << "," << y;
            }
}

Bitmap32 Strokes(const Bitmap32& source, const PenStrokeParams& params, std::uint64_t seed = 1) {
    PenLevels levels;
    buildPenLevels(source, params, levels);
    Random random(seed);
    return drawPenStrokes(source, levels, params, 1.0f, random);
}

int DarkPixels(const Bitmap32& b, int below = 200) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.pixel(x, y).red() < below;
    return n;
}

struct ThresholdCase {
    int threshold;
    bool anyDark;
};

class PenThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(PenThresholdTest, GreyStrokesOfABlackPicture) {
    PenStrokeParams params;
    params.noColour = true;
    params.threshold = GetParam().threshold;
    params.depth = 2;
    const Bitmap32 out = Strokes(Bitmap32(120, 90, Pixel32::fromRgb(0, 0, 0)), params);
    ASSERT_EQ(out.width(), 120);
    ASSERT_EQ(out.height(), 90);
    EXPECT_EQ(DarkPixels(out) > 0, GetParam().anyDark);
}

// Threshold 255 makes every stroke white: nothing shows on the white canvas.
INSTANTIATE_TEST_SUITE_P(Table, PenThresholdTest,
                         ::testing::Values(ThresholdCase{255, false}, ThresholdCase{0, true}));

TEST(PenStrokes, WhitePictureLeavesTheCanvasWhite) {
    const Bitmap32 out = Strokes(Bitmap32(100, 100), PenStrokeParams{});
    EXPECT_EQ(DarkPixels(out, 255), 0);
}

// Neighbouring dark pixels along x against along y.
double HorizontalShare(const Bitmap32& b) {
    long along = 0, across = 0;
    for (int y = 0; y + 1 < b.height(); ++y)
        for (int x = 0; x + 1 < b.width(); ++x) {
            if (b.pixel(x, y).red() >= 128) continue;
            along += b.pixel(x + 1, y).red() < 128;
            across += b.pixel(x, y + 1).red() < 128;
        }
    return double(along) / double(along + across);
}

TEST(PenStrokes, AngleSetsTheStrokeDirection) {
    PenStrokeParams params;
    params.depth = 1;
    params.length = 20;
    params.thickness = 2;
    params.interval = 29; // sparse strokes that do not touch
    const Bitmap32 dark(300, 300, Pixel32::fromRgb(0, 0, 0));
    params.angle = 0;
    const double horizontal = HorizontalShare(Strokes(dark, params));
    params.angle = 90;
    const double vertical = HorizontalShare(Strokes(dark, params));
    EXPECT_GT(horizontal, 0.6);
    EXPECT_LT(vertical, 0.4);
}

TEST(PenStrokes, MultipleStrokesDrawMore) {
    PenStrokeParams params;
    params.depth = 1;
    params.thickness = 10;
    params.interval = 9;
    const Bitmap32 dark(200, 200, Pixel32::fromRgb(0, 0, 0));
    const int single = DarkPixels(Strokes(dark, params));
    params.multiple = true;
    const int multiple = DarkPixels(Strokes(dark, params));
    EXPECT_GT(multiple, single);
}

TEST(PenStrokes, NoPictureNoResult) {
    PenLevels levels;
    Random random(1);
    EXPECT_TRUE(drawPenStrokes(Bitmap32(), levels, {}, 1.0f, random).isEmpty());
}

} // namespace
} // namespace tv
