// The finishing steps byte by byte on small pictures: each channel of each case sits where a
// rounding rule shows (a weighted sum just below or above a half, a mean that truncates, a rim
// width at a half). Each expected value follows from the rule by hand.
#include "engine/render/FinishingSteps.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tv {
namespace {

struct Rgb {
    int r, g, b;
};

std::string shown(Pixel32 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d, %d, alpha %d)", p.red(), p.green(), p.blue(), p.alpha());
    return text;
}

// The blend takes (source x weight + result x (255 - weight)) / 255 to the nearest byte; 255 is
// odd, so no sum lies on a half, and a sum of 127 over a multiple of 255 goes down, 128 up.
TEST(FinishingStepTables, BlendRoundsTheWeightedMeanToTheNearestByte) {
    const struct {
        int weight;
        Rgb source, result, expected;
    } cases[] = {
        // weight 1: source + 254 x result
        {1, {127, 128, 0}, {0, 0, 255}, {0, 1, 254}},
        // weight 128: 128 x source + 127 x result
        {128, {0, 1, 255}, {1, 0, 255}, {0, 1, 255}},
        // weight 254: 254 x source + result; 50900 / 255 = 199.6
        {254, {0, 0, 200}, {127, 128, 100}, {0, 1, 200}},
    };
    for (const auto& c : cases) {
        // A uniform source stays itself through the fit and the blur before the blend.
        Bitmap32 result(5, 4, Pixel32::fromRgb(c.result.r, c.result.g, c.result.b));
        const Bitmap32 source(5, 4, Pixel32::fromRgb(c.source.r, c.source.g, c.source.b));
        FinishSettings settings;
        settings.blending = true;
        settings.blendWeight = c.weight;
        settings.clipEdges = false;
        BlendSourceImage(result, Bitmap32(), source, 0, settings, false);
        const Pixel32 expected = Pixel32::fromRgb(c.expected.r, c.expected.g, c.expected.b);
        for (int y = 0; y < result.height(); ++y)
            for (int x = 0; x < result.width(); ++x)
                ASSERT_EQ(result.pixel(x, y), expected)
                    << "weight " << c.weight << " at " << x << ", " << y << ": " << shown(result.pixel(x, y));
    }
}

// The mask lightens: 255 - ((255 - picture) x mask + 127) / 255, alpha opaque.
TEST(FinishingStepTables, MaskScreensThePictureWithTheNegatedMask) {
    // red: 127 x 1 stays below a half; green: 128 x 1 is above; blue: 255 x 128 / 255 is 128.
    Bitmap32 picture(3, 2, Pixel32::fromArgb(0, 128, 127, 0));
    const Bitmap32 mask(3, 2, Pixel32::fromRgb(1, 1, 128));
    ApplyMask(picture, mask);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            ASSERT_EQ(picture.pixel(x, y), Pixel32::fromRgb(255, 254, 127)) << x << ", " << y << ": "
                                                                            << shown(picture.pixel(x, y));
    // A white mask leaves the picture; a black one makes it white.
    Bitmap32 kept(2, 1, Pixel32::fromRgb(10, 20, 30));
    ApplyMask(kept, Bitmap32(2, 1, Pixel32::fromRgb(255, 255, 255)));
    EXPECT_EQ(kept.pixel(1, 0), Pixel32::fromRgb(10, 20, 30));
    ApplyMask(kept, Bitmap32(2, 1, Pixel32::fromRgb(0, 0, 0)));
    EXPECT_EQ(kept.pixel(1, 0), Pixel32::fromRgb(255, 255, 255));
}

// Each inner pixel, row by row from the top left, becomes the truncated mean of its four
// neighbours as they stand then: the left and upper ones already smoothed.
TEST(FinishingStepTables, AntiAliasTakesTheTruncatedMeanInPlace) {
    const int grey[4][4] = {{0, 9, 2, 0}, {7, 0, 5, 3}, {1, 0, 0, 2}, {0, 4, 8, 0}};
    // (1,1): (9 + 0 + 7 + 5) / 4 = 5; (2,1): (2 + 0 + 5 + 3) / 4 = 2 (its left one smoothed);
    // (1,2): (5 + 4 + 1 + 0) / 4 = 2 (its upper one smoothed); (2,2): (2 + 8 + 2 + 2) / 4 = 3.5 -> 3.
    const int expected[4][4] = {{0, 9, 2, 0}, {7, 5, 2, 3}, {1, 2, 3, 2}, {0, 4, 8, 0}};
    for (const bool reversedCorners : {false, true}) {
        Bitmap32 b(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                b.setPixel(x, y, Pixel32::fromArgb(x == 3 ? 0 : 255, grey[y][x], grey[y][x] + 100, 250 - grey[y][x]));
        if (reversedCorners)
            AntiAlias(b, 3, 3, 0, 0);
        else
            AntiAlias(b, 0, 0, 3, 3);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const int v = expected[y][x];
                // Blue is 250 - grey outside; inside it is the mean of the neighbours' blues.
                const Pixel32 p = b.pixel(x, y);
                ASSERT_EQ(p.red(), v) << x << ", " << y;
                ASSERT_EQ(p.green(), v + 100) << x << ", " << y;
                ASSERT_EQ(p.alpha(), 255) << x << ", " << y;
            }
        // Blue: (1,1) (241 + 250 + 243 + 245) / 4 = 244 (244.75 truncated).
        EXPECT_EQ(b.pixel(1, 1).blue(), 244);
    }
}

// The white frame is Round(rimBar / 150 x width) pixels wide, a half going to the even width.
TEST(FinishingStepTables, WhiteRimWidthRoundsHalvesToEven) {
    const struct {
        int rimBar;
        std::vector<std::string> expected; // '#' white, '.' the picture
    } cases[] = {
        {5, {"...............", "...............", "...............", "...............", "..............."}}, // 0.5 -> 0
        {15, {"###############", "###############", "##...........##", "###############", "###############"}}, // 1.5 -> 2
        {25, {"###############", "###############", "##...........##", "###############", "###############"}}, // 2.5 -> 2
        {10, {"###############", "#.............#", "#.............#", "#.............#", "###############"}}, // 1
        {35, {"###############", "###############", "###############", "###############", "###############"}}, // 3.5 -> 4
    };
    const Pixel32 colour = Pixel32::fromRgb(30, 60, 90);
    for (const auto& c : cases) {
        Bitmap32 b(15, 5, colour);
        AddWhiteRim(b, c.rimBar);
        std::vector<std::string> rows;
        for (int y = 0; y < b.height(); ++y) {
            std::string row;
            for (int x = 0; x < b.width(); ++x)
                row += b.pixel(x, y) == Pixel32(0xFFFFFFFFu) ? '#' : b.pixel(x, y) == colour ? '.' : '?';
            rows.push_back(row);
        }
        EXPECT_EQ(rows, c.expected) << "rimBar " << c.rimBar;
    }
}

} // namespace
} // namespace tv
