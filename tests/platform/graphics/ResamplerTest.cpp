/*
 * Tests resizing by properties that hold whatever the filter, then by exact values where a mode's
 * result can be worked out by hand. A parameterised test runs a flat colour through a range of
 * size changes in each listed mode, since weights that do not add up to one would shift the
 * colour. Smaller tests use a checkerboard, a block of known values and a ramp to tell the modes
 * apart. Most go through resampled, which returns a new bitmap; the last also calls resample,
 * which changes its argument.
 */
#include "platform/graphics/Resampler.h"
#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

// The loops below take their modes from this list, so a mode missing here is not covered by them.
constexpr ResampleMode kModes[] = {ResampleMode::Nearest, ResampleMode::Draft,   ResampleMode::Box,
                                   ResampleMode::Linear,  ResampleMode::Lanczos, ResampleMode::Cubic};

// Black where x + y is even, so (0, 0) is black and every neighbour across or down has the other
// colour.
Bitmap32 checkerboard(int w, int h) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, (x + y) % 2 ? Pixel32::fromRgb(255, 255, 255) : Pixel32::fromRgb(0, 0, 0));
    return b;
}

} // namespace

// Source width and height, then target width and height.
struct SizeCase {
    int sw, sh, dw, dh;
};

class ResamplerSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ResamplerSize, EveryModeGivesTheRequestedSizeAndKeepsAFlatColour) {
    const auto s = GetParam();
    const Pixel32 colour = Pixel32::fromArgb(255, 10, 200, 77);
    const Bitmap32 src(s.sw, s.sh, colour);
    for (ResampleMode mode : kModes) {
        const Bitmap32 out = resampled(src, s.dw, s.dh, mode);
        ASSERT_EQ(out.width(), s.dw) << int(mode);
        ASSERT_EQ(out.height(), s.dh) << int(mode);
        // Samples a coarse grid instead of every pixel. The lower limit of 1 keeps the loop moving
        // when a side is shorter than 7 and the division gives 0.
        for (int y = 0; y < out.height(); y += std::max(1, out.height() / 7))
            for (int x = 0; x < out.width(); x += std::max(1, out.width() / 7)) {
                const Pixel32 p = out.pixel(x, y);
                // One step of slack allows for rounding in the filter weights; alpha below has
                // none and must stay fully opaque.
                EXPECT_NEAR(p.red(), 10, 1) << int(mode);
                EXPECT_NEAR(p.green(), 200, 1) << int(mode);
                EXPECT_NEAR(p.blue(), 77, 1) << int(mode);
                EXPECT_EQ(p.alpha(), 255) << int(mode);
            }
    }
}

// Includes the awkward shapes: a single pixel as source or as target, one axis shrinking while the
// other grows (3 x 200 to 300 x 2), an unchanged size, and changes of just one pixel.
INSTANTIATE_TEST_SUITE_P(ShrinkAndEnlarge, ResamplerSize,
                         ::testing::Values(SizeCase{100, 80, 5, 4}, SizeCase{100, 80, 33, 27},
                                           SizeCase{7, 5, 100, 71}, SizeCase{1, 1, 9, 4},
                                           SizeCase{50, 50, 1, 1}, SizeCase{40, 10, 9, 60},
                                           SizeCase{3, 200, 300, 2}, SizeCase{64, 64, 64, 64},
                                           SizeCase{97, 89, 96, 90}));

TEST(Resampler, ZeroOrNegativeSizeGivesAnEmptyBitmapAndEmptySourceAFreshOne) {
    const Bitmap32 src(10, 10);
    for (ResampleMode mode : kModes) {
        EXPECT_TRUE(resampled(src, 0, 10, mode).isEmpty());
        EXPECT_TRUE(resampled(src, 10, -3, mode).isEmpty());
        // With no source pixels to read, the result must still have the requested size.
        const Bitmap32 fresh = resampled(Bitmap32(), 4, 3, mode);
        EXPECT_EQ(fresh.width(), 4);
        EXPECT_EQ(fresh.height(), 3);
    }
    EXPECT_EQ(resampled(src, 5, 5, ResampleMode(99)).width(), 5); // an unknown number from a file
}

TEST(Resampler, ShrinkingACheckerboardByThreeFiltersToGreyExceptNearest) {
    const Bitmap32 board = checkerboard(90, 60);
    for (ResampleMode mode : kModes) {
        const Bitmap32 out = resampled(board, 30, 20, mode);
        int grey = 0, total = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x, ++total) {
                const Pixel32 p = out.pixel(x, y);
                // Each target pixel covers a 3 x 3 block holding five squares of one colour and
                // four of the other, so a plain average is about 142 or 113; both fall inside this
                // range.
                grey += p.red() > 100 && p.red() < 155 && p.green() == p.red() && p.blue() == p.red();
            }
        // Nearest copies single source pixels, so its output stays pure black or white. Draft is
        // held to neither expectation.
        if (mode == ResampleMode::Nearest) {
            EXPECT_EQ(grey, 0);
        } else if (mode != ResampleMode::Draft) {
            EXPECT_EQ(grey, total) << "mode " << int(mode);
        }
    }
}

TEST(Resampler, BoxShrinkAveragesTheCoveredBlock) {
    Bitmap32 src(4, 4, Pixel32::fromRgb(0, 0, 0));
    src.setPixel(0, 0, Pixel32::fromRgb(0, 0, 0));
    src.setPixel(1, 0, Pixel32::fromRgb(100, 0, 0));
    src.setPixel(0, 1, Pixel32::fromRgb(200, 0, 0));
    src.setPixel(1, 1, Pixel32::fromRgb(40, 0, 0));
    src.setPixel(2, 2, Pixel32::fromRgb(0, 80, 0));
    const Bitmap32 out = resampled(src, 2, 2, ResampleMode::Box);
    // The top left block averages to (0 + 100 + 200 + 40) / 4 = 85, and the bottom right one to 80
    // / 4 = 20 with its one green pixel.
    EXPECT_EQ(out.pixel(0, 0).red(), 85);
    EXPECT_EQ(out.pixel(1, 1).green(), 20);
    EXPECT_EQ(out.pixel(1, 0), Pixel32::fromRgb(0, 0, 0));
}

TEST(Resampler, EnlargingARampStaysMonotoneAndWithinTheEnds) {
    Bitmap32 src(4, 1);
    for (int x = 0; x < 4; ++x)
        src.setPixel(x, 0, Pixel32::fromRgb(x * 80, 0, 0));
    for (ResampleMode mode : {ResampleMode::Draft, ResampleMode::Linear, ResampleMode::Cubic}) {
        const Bitmap32 out = resampled(src, 40, 3, mode);
        // Equal neighbours are allowed, because the output may be flat near the ends, where there
        // is no further source pixel to blend with. The source values run from 0 to 240, hence the
        // limits of 10 and 230 below.
        for (int x = 1; x < 40; ++x)
            EXPECT_GE(out.pixel(x, 1).red(), out.pixel(x - 1, 1).red()) << int(mode) << " at " << x;
        EXPECT_LE(out.pixel(0, 1).red(), 10);
        EXPECT_GE(out.pixel(39, 1).red(), 230);
    }
}

TEST(Resampler, NearestPicksThePixelUnderEachCentre) {
    Bitmap32 src(4, 1);
    for (int x = 0; x < 4; ++x)
        src.setPixel(x, 0, Pixel32::fromRgb(x * 10, 0, 0));
    const Bitmap32 half = resampled(src, 2, 1, ResampleMode::Nearest);
    // The centre of target 0 falls at 0.5 * 4 / 2 = 1.0, which belongs to source pixel 1 with
    // value 10; target 1 falls at 3.0 and takes pixel 3. When doubling, each source pixel is taken
    // twice.
    EXPECT_EQ(half.pixel(0, 0).red(), 10);
    EXPECT_EQ(half.pixel(1, 0).red(), 30);
    const Bitmap32 twice = resampled(src, 8, 2, ResampleMode::Nearest);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(twice.pixel(x, 1).red(), (x / 2) * 10);
}

TEST(Resampler, InPlaceKeepsTheCanvasStateAndSameSizeKeepsThePixels) {
    Bitmap32 bmp = checkerboard(20, 20);
    bmp.canvas().setPen(Color::fromRgb(1, 2, 3), 4);
    // A checkerboard would show even slight filtering, so equality means the pixels were passed
    // through unchanged.
    const Bitmap32 same = resampled(bmp, 20, 20, ResampleMode::Lanczos);
    EXPECT_EQ(same.image(), bmp.image());
    // The pen set above belongs to the bitmap, so replacing its pixels must not reset it.
    resample(bmp, 7, 9, ResampleMode::Linear);
    EXPECT_EQ(bmp.width(), 7);
    EXPECT_EQ(bmp.height(), 9);
    EXPECT_EQ(bmp.canvasState().penColor, Color::fromRgb(1, 2, 3));
    EXPECT_EQ(bmp.canvasState().penWidth, 4);
}
