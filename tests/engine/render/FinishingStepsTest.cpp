/*
 * Runs the finishing steps one at a time on small flat or patterned bitmaps and compares single
 * pixels, or whole pictures for the white frame, with values worked out by hand. The steps change
 * the bitmap they are given, so a test that needs the earlier state takes a copy first. The blend
 * tests share a fixture whose black mosaic and white source make the result show directly how much
 * of the source came in.
 */
#include "engine/render/FinishingSteps.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tv {
namespace {

int redAt(const Bitmap32& b, int x, int y) {
    return b.pixel(x, y).red();
}

// The pass runs row by row and reads pixels it has already changed. (4,3) becomes (3 x 255 + 0) /
// 4 = 191, and so does (3,4); (4,4) then takes (191 + 191 + 255 + 255) / 4 = 223, and (5,4) takes
// (239 + 223 + 255 + 255) / 4 = 243. A pass that read from an untouched copy would give a
// symmetric spread instead.
TEST(AntiAliasTest, OneBlackPixelSpreadsTowardsTheLowerRight) {
    Bitmap32 b(9, 9);
    b.setPixel(4, 4, Pixel32::fromRgb(0, 0, 0));
    AntiAlias(b, 0, 0, 9, 9);
    EXPECT_EQ(redAt(b, 4, 4), 223);
    EXPECT_EQ(redAt(b, 4, 3), 191);
    EXPECT_EQ(redAt(b, 3, 4), 191);
    EXPECT_EQ(redAt(b, 5, 4), 243);
    EXPECT_EQ(redAt(b, 4, 5), 243);
    EXPECT_EQ(redAt(b, 5, 3), 239); // its left neighbour had already changed
    EXPECT_EQ(redAt(b, 0, 0), 255);
    EXPECT_EQ(b.pixel(4, 4).alpha(), 255);
}

TEST(AntiAliasTest, OutermostRowsAndColumnsStayAndCornersMayComeInAnyOrder) {
    Bitmap32 b(6, 6);
    for (int y = 0; y < 6; ++y)
        b.setPixel(0, y, Pixel32::fromRgb(0, 0, 0));
    b.setPixel(5, 5, Pixel32::fromRgb(10, 20, 30));
    // The corners come in reverse and 6 lies one past the last pixel, so the call has to order
    // them and keep to the inner pixels 1 to 4.
    AntiAlias(b, 6, 6, 0, 0);
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(redAt(b, 0, y), 0);
    EXPECT_EQ(b.pixel(5, 5), Pixel32::fromRgb(10, 20, 30));
    EXPECT_EQ(redAt(b, 1, 1), (0 + 255 + 255 + 255) / 4);
}

// With two columns there is no inner pixel to average, so the colour stays and just the alpha goes
// from 0 to 255.
TEST(AntiAliasTest, ANarrowBitmapOnlyBecomesOpaque) {
    Bitmap32 b(2, 5, Pixel32::fromArgb(0, 40, 50, 60));
    AntiAlias(b, 0, 0, 2, 5);
    EXPECT_EQ(b.pixel(1, 2), Pixel32::fromRgb(40, 50, 60));
}

TEST(AddWhiteRimTest, RimBarFourOn3000PixelsPaintsAn80PixelFrame) {
    Bitmap32 b(3000, 2000, Pixel32::fromRgb(0, 0, 0));
    // The width sets the frame on all four sides: 4 / 150 x 3000 = 80, so the picture keeps
    // columns 80 to 2919 and rows 80 to 1919.
    AddWhiteRim(b, 4);
    ASSERT_EQ(b.width(), 3000);
    EXPECT_EQ(redAt(b, 79, 1000), 255);
    EXPECT_EQ(redAt(b, 80, 1000), 0);
    EXPECT_EQ(redAt(b, 2919, 1000), 0);
    EXPECT_EQ(redAt(b, 2920, 1000), 255);
    EXPECT_EQ(redAt(b, 1500, 79), 255);
    EXPECT_EQ(redAt(b, 1500, 80), 0);
    EXPECT_EQ(redAt(b, 1500, 1919), 0);
    EXPECT_EQ(redAt(b, 1500, 1920), 255);
}

// The frame, painted in place, against a white picture with the inside copied in: every pixel,
// also for frames wider than half the picture and for negative bars.
TEST(AddWhiteRimTest, FrameOfEveryWidthMatchesTheInsideCopiedOntoWhite) {
    struct Case {
        int w, h, rimBar;
    };
    // Bar 75 on 150 pixels leaves no column between 75 and 75, so the picture turns white. Bar 100
    // on 10 x 100 gives a 7 pixel frame: rows would remain, but columns 7 to 3 are empty. Bar -3
    // is clamped to the full picture, which stays unchanged.
    for (const Case c : {Case{150, 90, 0}, Case{150, 90, 1}, Case{150, 90, 30}, Case{150, 90, 74}, Case{150, 90, 75},
                         Case{150, 90, 200}, Case{150, 90, -3}, Case{7, 40, 40}, Case{10, 100, 100}, Case{1, 1, 0}}) {
        Bitmap32 b(c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                b.setPixel(x, y, Pixel32::fromArgb((x * 7 + y) % 256, x % 256, y % 256, (x + y) % 256));
        // In the default rounding mode nearbyint sends halves to the even number, the same rule
        // the frame width follows.
        const int px = int(std::nearbyint(double(c.rimBar) / 150 * c.w));
        Bitmap32 want(c.w, c.h);
        for (int y = std::max(px, 0); y < std::min(c.h - px, c.h); ++y)
            for (int x = std::max(px, 0); x < std::min(c.w - px, c.w); ++x)
                want.setPixel(x, y, b.pixel(x, y));
        // The copy is taken before the frame is painted; its pixel (0, 0) is transparent black, so
        // white paint leaking into it would show.
        const Bitmap32 source = b;
        AddWhiteRim(b, c.rimBar);
        ASSERT_EQ(b.image().size(), want.image().size());
        EXPECT_EQ(b.image(), want.image()) << c.w << "x" << c.h << " bar " << c.rimBar;
        EXPECT_EQ(source.pixel(0, 0), Pixel32::fromArgb(0, 0, 0, 0)) << "a shared copy is left as it was";
    }
}

struct MaskCase {
    int mask;    // grey level of the mask
    int picture; // grey level of the picture
    int expected;
};

class ApplyMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(ApplyMaskTest, DarkMaskLightensTowardsWhite) {
    const MaskCase c = GetParam();
    Bitmap32 b(4, 3, Pixel32::fromRgb(c.picture, c.picture, c.picture));
    const Bitmap32 mask(4, 3, Pixel32::fromRgb(c.mask, c.mask, c.mask));
    ApplyMask(b, mask);
    EXPECT_EQ(b.pixel(2, 1), Pixel32::fromRgb(c.expected, c.expected, c.expected));
}

// Worked for the last case: (255 - 100) x 128 = 19840, divided by 255 and rounded is 78, and 255 -
// 78 = 177.
INSTANTIATE_TEST_SUITE_P(Masks, ApplyMaskTest,
                         ::testing::Values(MaskCase{255, 37, 37}, // white keeps the picture
                                           MaskCase{0, 37, 255},  // black turns it white
                                           MaskCase{128, 0, 127}, // grey blends: 255 - 255 x 128 / 255
                                           MaskCase{128, 100, 177}));

// The last pixel (39, 29) has no counterpart in a 7 x 5 mask, so it turns white only if the mask
// is scaled up first.
TEST(ApplyMaskTest, AMaskOfAnotherSizeIsFittedToThePicture) {
    Bitmap32 b(40, 30, Pixel32::fromRgb(0, 0, 0));
    const Bitmap32 mask(7, 5, Pixel32::fromRgb(0, 0, 0));
    ApplyMask(b, mask);
    EXPECT_EQ(b.pixel(39, 29), Pixel32::fromRgb(255, 255, 255));
}

struct BlendFixture : ::testing::Test {
    Bitmap32 result{60, 40, Pixel32::fromRgb(0, 0, 0)};
    Bitmap32 outside{60, 40, Pixel32::fromRgb(128, 128, 128)};
    Bitmap32 source{60, 40, Pixel32::fromRgb(255, 255, 255)};
    FinishSettings settings;
    BlendFixture() {
        settings.blending = true;
        settings.clipEdges = false;
    }
};

TEST_F(BlendFixture, WeightZeroLeavesTheMosaic) {
    settings.blendWeight = 0;
    BlendSourceImage(result, outside, source, 0, settings, true);
    EXPECT_EQ(result.pixel(30, 20), Pixel32::fromRgb(0, 0, 0));
}

// The weight counts out of 255: 100 x 255 / 255 = 100 on black. A rim of 3 spares columns 0 to 2
// and rows 37 to 39, so row 36 is the last one blended.
TEST_F(BlendFixture, FullWeightMixesAboutTwoFifthsAndSparesRimAndOutside) {
    settings.blendWeight = 100;
    for (int x = 0; x < 60; ++x)
        outside.setPixel(x, 30, Pixel32::fromRgb(255, 0, 0));
    BlendSourceImage(result, outside, source, 3, settings, true);
    EXPECT_EQ(redAt(result, 30, 20), 100);
    EXPECT_EQ(redAt(result, 30, 30), 0); // red on the outside map
    EXPECT_EQ(redAt(result, 2, 20), 0);  // rim band
    EXPECT_EQ(redAt(result, 30, 37), 0);
    EXPECT_EQ(redAt(result, 30, 36), 100);
}

TEST_F(BlendFixture, ClippedEdgesLightenLessNearTheBorder) {
    settings.blendWeight = 100;
    settings.clipEdges = true;
    settings.clipBar = 100; // a frame of 4 pixels
    // Source and mosaic are both black here, so any lightness in the result comes from the clipped
    // edge.
    source.fill(Pixel32::fromRgb(0, 0, 0));
    BlendSourceImage(result, outside, source, 0, settings, true);
    EXPECT_GT(redAt(result, 1, 20), redAt(result, 30, 20));
    EXPECT_EQ(redAt(result, 30, 20), 0);
}

TEST_F(BlendFixture, TheBlendLinesUpWithTheLetterboxedSource) {
    // A wide source fitted into a square result is letterboxed on white; stretched, it is not.
    Bitmap32 square(60, 60, Pixel32::fromRgb(0, 0, 0));
    Bitmap32 squareOutside(60, 60, Pixel32::fromRgb(128, 128, 128));
    Bitmap32 wide(60, 20, Pixel32::fromRgb(0, 0, 0));
    settings.blendWeight = 100;
    Bitmap32 stretched = square;
    BlendSourceImage(stretched, squareOutside, wide, 0, settings, false);
    // The last argument keeps the proportions: 60 x 20 then fills the middle 20 rows of the
    // square, and row 5 lies in the white band above them.
    BlendSourceImage(square, squareOutside, wide, 0, settings, true);
    EXPECT_EQ(redAt(stretched, 30, 5), 0);
    EXPECT_EQ(redAt(square, 30, 5), 100);
    // Row 30 lies in the black strip; the small allowance leaves room for white that the blur
    // carries in.
    EXPECT_LE(redAt(square, 30, 30), 2);
}

TEST(AddRimTest, PadsOnEverySideAndResamplesToTheReference) {
    Bitmap32 b(10, 6, Pixel32::fromRgb(9, 9, 9));
    // The bitmap serves as its own reference, so the padded size stands: 10 + 2 x 5 = 20 by 6 + 2
    // x 5 = 16. Column 4 is the last of the rim and (5, 5) the first picture pixel.
    AddRim(b, b, Pixel32::fromRgb(0, 0, 0), true, 5);
    ASSERT_EQ(b.width(), 20);
    ASSERT_EQ(b.height(), 16);
    EXPECT_EQ(b.pixel(4, 8), Pixel32::fromRgb(0, 0, 0));
    EXPECT_EQ(b.pixel(5, 5), Pixel32::fromRgb(9, 9, 9));

    Bitmap32 c(10, 6, Pixel32::fromRgb(9, 9, 9));
    const Bitmap32 reference(30, 18);
    // Without a rim the step just scales to the reference, here three times in both directions,
    // and a flat colour has to survive that.
    AddRim(c, reference, Pixel32::fromRgb(0, 0, 0), true, 0);
    EXPECT_EQ(c.width(), 30);
    EXPECT_EQ(c.pixel(15, 9), Pixel32::fromRgb(9, 9, 9));
}

} // namespace
} // namespace tv
