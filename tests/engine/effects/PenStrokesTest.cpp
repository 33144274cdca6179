/*
 * Checks the pen stroke effect, which draws short jittered lines at sample points of several
 * reduced copies of a picture. buildPenLevels has to run first, because drawPenStrokes takes its
 * colours from those levels; the helper Strokes chains the two with a fixed seed. Some tests look
 * for broad properties such as dark pixel counts or line direction. One parameterized test is
 * exact: it draws the same picture through StrokesOneByOne, a plain reference, and compares
 * pixels, random numbers consumed and pen state. The order of random draws is therefore part of
 * the tested behaviour.
 */
#include "engine/effects/PenStrokes.h"
#include "core/Numbers.h"
#include "engine/pictures/PictureFilters.h"
#include "platform/graphics/canvas/Canvas.h"
#include "tests/engine/effects/EffectFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tv {
namespace {

TEST(PenLevels, EachLevelScaledDownByItsNumberPlusOne) {
    PenStrokeParams params;
    params.depth = 3;
    PenLevels levels;
    buildPenLevels(test::PhotoLikePicture(100, 60), params, levels);
    // Entry i holds level i + 1 and is divided by i + 2: 100 x 60 gives 50 x 30, then 100 / 3 = 33
    // by 60 / 3 = 20, then 25 x 15.
    const int expected[3][2] = {{50, 30}, {33, 20}, {25, 15}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(levels[std::size_t(i)].width(), expected[i][0]) << i;
        EXPECT_EQ(levels[std::size_t(i)].height(), expected[i][1]) << i;
    }
    // Depth 3 fills entries 0 to 2; the next one stays empty.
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

// The default seed gives two calls the same random sequence, so a difference between their results
// comes from params.
Bitmap32 Strokes(const Bitmap32& source, const PenStrokeParams& params, std::uint64_t seed = 1) {
    PenLevels levels;
    buildPenLevels(source, params, levels);
    Random random(seed);
    return drawPenStrokes(source, levels, params, 1.0f, random);
}

// Looks at red alone and counts values strictly under the limit: 200 passes over faint blurred
// edges, while 255 catches the slightest tint.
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

// On black the level value g is 0, so the steepness term drops out and the stroke's grey equals
// the threshold.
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

// White gives strokes of half length 0 and width 1 in white, so even after the blur no red value
// may fall under 255.
TEST(PenStrokes, WhitePictureLeavesTheCanvasWhite) {
    const Bitmap32 out = Strokes(Bitmap32(100, 100), PenStrokeParams{});
    EXPECT_EQ(DarkPixels(out, 255), 0);
}

// Neighbouring dark pixels along x against along y.
double HorizontalShare(const Bitmap32& b) {
    // A solid bar 20 long and 2 high has 19 x 2 = 38 pairs along and 20 across, a share of 0.66;
    // upright it is 0.34. With no dark pair the quotient is NaN, which fails both comparisons of
    // the angle test.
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
    // The step is 1 + 29 = 30 level pixels, or 60 in the picture because level 1 is half size,
    // against strokes about 20 long.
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
    // On black the pen width is the full 10, so multiple draws ten lines per sample point instead
    // of one, their ends jittered separately. The points lie 2 x (1 + 9) = 20 pixels apart.
    params.thickness = 10;
    params.interval = 9;
    const Bitmap32 dark(200, 200, Pixel32::fromRgb(0, 0, 0));
    const int single = DarkPixels(Strokes(dark, params));
    params.multiple = true;
    const int multiple = DarkPixels(Strokes(dark, params));
    EXPECT_GT(multiple, single);
}

// The strokes drawn one by one through the canvas, the plain form of drawPenStrokes.
Bitmap32 StrokesOneByOne(const Bitmap32& source, const PenLevels& levels, const PenStrokeParams& params, float q,
                         Random& random) {
    Bitmap32 canvasBitmap = params.overSource ? source : Bitmap32(source.width(), source.height());
    Canvas canvas = canvasBitmap.canvas();
    const float a = float(params.angle) / 180.0f * float(M_PI);
    const float cosA = std::cos(a), sinA = std::sin(a);
    // Stays 0 unless params.hatch is set, which keeps the strokes in the first of the two
    // directions below.
    int hatch = 0;
    for (int i = 1; i <= params.depth; ++i) {
        const Bitmap32& level = levels[std::size_t(i - 1)];
        const int step = i + params.interval;
        // The last row and column start no stroke, so a level one pixel wide or high draws
        // nothing.
        for (int y = 0; y < level.height() - 1; y += step)
            for (int x = 0; x < level.width() - 1; x += step) {
                // Separate declarators fix the order of the two draws. Written as random(2 * i) -
                // random(4 * i), the order would be left to the compiler and the sequence could
                // differ.
                const int jx1 = random(2 * i), jx2 = random(4 * i);
                // Multiplying by i + 1 undoes the level's reduction: x = 10 on level 2 lies at 30
                // in the picture, before jitter.
                const int cx = Round(float(jx1 - jx2) * q) + (i + 1) * x;
                const int jy1 = random(2 * i), jy2 = random(4 * i);
                const int cy = Round(float(jy1 - jy2) * q) + (i + 1) * y;
                const Pixel32 pixel = level.pixel(x, y);
                Color colour;
                int darkness;
                if (params.noColour) {
                    const int g = pixel.red();
                    // With threshold 50 and steepness 2, g = 100 gives 50 + 50 = 100. Bright
                    // pixels are capped at 255.
                    const int grey = std::min(255, params.threshold + Round(params.steepness / 4.0 * g));
                    colour = Color::fromRgb(grey, grey, grey);
                    darkness = g;
                } else {
                    colour = toColor(pixel);
                    darkness = Round((pixel.red() + pixel.green() + pixel.blue()) / 3.0);
                }
                // Half the stroke's length. The value called darkness is 0 for black and 255 for
                // white, so dark pixels get long strokes: length 20, q = 1, i = 1 gives 10 on
                // black, 5 at 128 and 0 on white.
                const float hl = float(Round(params.length * q / 2.0f * i * (255 - darkness) / 255.0f));
                // Runs from the full thickness on black down to 1 on white: thickness 7 gives
                // Round(7 - 6 x 128 / 255) = 4 at 128.
                const int width = std::max(1, Round(params.thickness - (params.thickness - 1) * darkness / 255.0));
                canvas.setPen(colour, width);
                for (int n = 0; n < (params.multiple ? width : 1); ++n) {
                    const float e1 = float(Round(float(random(4)) * q));
                    const float e2 = float(Round(float(random(8)) * q));
                    // Drawn after e1 and e2, once per stroke and just when hatching is on; moving
                    // it would shift the later numbers. Values from 51 up mirror the stroke's
                    // slope.
                    if (params.hatch) hatch = random(100);
                    const float fx = float(cx), fy = float(cy);
                    if (hatch < 51) {
                        canvas.moveTo(Round(fx - hl * cosA - e2), Round(fy - hl * sinA - e2));
                        canvas.lineTo(Round(fx + hl * cosA + e1), Round(fy + hl * sinA + e1));
                    } else {
                        canvas.moveTo(Round(fx - hl * cosA - e1), Round(fy + hl * sinA + e1));
                        canvas.lineTo(Round(fx + hl * cosA + e2), Round(fy - hl * sinA - e2));
                    }
                }
            }
    }
    // Blurring once at the end softens the finished drawing; blurring between strokes would smear
    // the earlier ones repeatedly.
    BlurBitmap32(canvasBitmap, 0.8);
    return canvasBitmap;
}

struct OneByOneCase {
    const char* name;
    PenStrokeParams params;
    float scale;
    int width = 600, height = 900;
};

class PenStrokesOneByOneTest : public ::testing::TestWithParam<OneByOneCase> {};

// Strokes overlap across bands of rows and batches of strokes; the result and the pen the canvas
// is left with are those of drawing them one by one.
TEST_P(PenStrokesOneByOneTest, GivesThePixelsOfDrawingOneByOne) {
    const OneByOneCase& c = GetParam();
    const Bitmap32 source = test::PhotoLikePicture(c.width, c.height);
    PenLevels levels;
    buildPenLevels(source, c.params, levels);
    // Two generators with one seed, so both drawings start from the same sequence.
    Random random(5), plainRandom(5);
    const Bitmap32 got = drawPenStrokes(source, levels, c.params, c.scale, random);
    const Bitmap32 expected = StrokesOneByOne(source, levels, c.params, c.scale, plainRandom);
    ASSERT_EQ(got.image(), expected.image());
    // One more draw from each generator shows whether both stand at the same point of the
    // sequence, which equal pixels alone would not prove.
    EXPECT_EQ(random(1 << 30), plainRandom(1 << 30)) << "the same numbers drawn";
    const CanvasState &s = got.canvasState(), &e = expected.canvasState();
    EXPECT_EQ(s.penColor, e.penColor);
    EXPECT_EQ(s.penWidth, e.penWidth);
    EXPECT_EQ(s.penX, e.penX);
    EXPECT_EQ(s.penY, e.penY);
}

// Lets a table entry change a few defaults inside one expression; the lambdas capture nothing and
// so convert to a function pointer.
PenStrokeParams Varied(void (*change)(PenStrokeParams&)) {
    PenStrokeParams p;
    change(p);
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PenStrokesOneByOneTest,
    // The defaults on the larger picture draw over 2^17 strokes: more than one batch.
    ::testing::Values(OneByOneCase{"Defaults", PenStrokeParams{}, 1.0f, 1100, 1600},
                      OneByOneCase{"HatchedMultipleLong", Varied([](PenStrokeParams& p) {
                                       p.hatch = p.multiple = true;
                                       p.length = 20;
                                       p.thickness = 7;
                                       p.angle = -30;
                                   }),
                                   2.46f},
                      OneByOneCase{"GreyOverSourceSteep", Varied([](PenStrokeParams& p) {
                                       p.noColour = p.overSource = true;
                                       p.angle = 85;
                                       p.depth = 4;
                                   }),
                                   1.7f}),
    [](const ::testing::TestParamInfo<OneByOneCase>& info) { return std::string(info.param.name); });

// The levels are left unbuilt: an empty source must return before a level is needed.
TEST(PenStrokes, NoPictureNoResult) {
    PenLevels levels;
    Random random(1);
    EXPECT_TRUE(drawPenStrokes(Bitmap32(), levels, {}, 1.0f, random).isEmpty());
}

} // namespace
} // namespace tv
