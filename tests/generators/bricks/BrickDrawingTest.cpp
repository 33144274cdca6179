#include "generators/bricks/BrickDrawing.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

Color grey(int v) {
    return Color::fromRgb(v, v, v);
}

TEST(ComputeBrickShadesTest, DepthFiveShadeFive) {
    const std::vector<BrickShades> shades = ComputeBrickShades({grey(128), grey(255)}, 5, 5);
    ASSERT_EQ(shades.size(), 2u);
    EXPECT_EQ(shades[0][0], grey(96));
    EXPECT_EQ(shades[0][1], grey(160));
    EXPECT_EQ(shades[1][0], grey(191));
    EXPECT_EQ(shades[1][1], grey(252)); // lightness held at 0.99
}

TEST(ComputeBrickShadesTest, KeepsTheHue) {
    const Color red = Color::fromRgb(200, 40, 40);
    const BrickShades s = ComputeBrickShades({red}, 5, 5)[0];
    EXPECT_GT(s[0].red(), s[0].green());
    EXPECT_LT(s[0].red(), red.red());
    EXPECT_GT(s[1].green(), red.green());
    EXPECT_EQ(s[1].green(), s[1].blue());
    EXPECT_NEAR(RgbToHsl(s[0]).h, RgbToHsl(red).h, 0.01);
}

TEST(ComputeBrickShadesTest, FullDepthDarkensToBlack) {
    const BrickShades s = ComputeBrickShades({Color::fromRgb(90, 160, 30)}, 20, 5)[0];
    EXPECT_EQ(s[0], kBlack);
    EXPECT_LE(RgbToHsl(s[1]).l, 0.995);
}

struct DepthCase {
    int depth, shade;
    int dark, light; // grey levels of the shades of grey 128
};

class BrickShadeDepthTest : public ::testing::TestWithParam<DepthCase> {};

// Depths past 20 and below 0 still give colours: the lightness is clamped to 0..1 and the light
// shade held at 0.99; a negative depth swaps which shade is darker.
TEST_P(BrickShadeDepthTest, AnyDepthGivesClampedShades) {
    const DepthCase c = GetParam();
    const BrickShades s = ComputeBrickShades({grey(128)}, c.depth, c.shade)[0];
    EXPECT_EQ(s[0], grey(c.dark));
    EXPECT_EQ(s[1], grey(c.light));
}

INSTANTIATE_TEST_SUITE_P(Depths, BrickShadeDepthTest,
                         ::testing::Values(DepthCase{40, 1, 77, 179},   // f = 0.4
                                           DepthCase{100, 1, 0, 252},   // f = 1: black
                                           DepthCase{500, 5, 0, 252},   // f = 25
                                           DepthCase{-20, 1, 154, 102}, // f = -0.2
                                           DepthCase{-200, 1, 255, 0})); // f = -2

TEST(HslTest, RoundTrip) {
    for (const Color c : {Color::fromRgb(12, 200, 99), Color::fromRgb(255, 0, 128), grey(77), kWhite, kBlack})
        EXPECT_EQ(HslToRgb(RgbToHsl(c)), c) << c.value;
}

constexpr Color kFace = Color::fromRgb(100, 150, 200);
constexpr BrickShades kShades = {Color::fromRgb(10, 10, 10), Color::fromRgb(250, 250, 250)};

TEST(DrawBrickTest, LegoEdgesAndFace) {
    Bitmap32 bmp(14, 14, Pixel32::fromRgb(1, 2, 3));
    DrawBrick(bmp, 2, 2, 10, 10, kFace, kShades, BrickStyle::Lego);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            const int bx = x - 2, by = y - 2;
            Color want = Color::fromRgb(1, 2, 3);
            if (bx >= 0 && bx < 10 && by >= 0 && by < 10) {
                if (by == 0 || (bx == 0 && by <= 8))
                    want = kShades[1]; // top row and left column
                else if (by == 9 || bx == 9)
                    want = kShades[0]; // bottom row and right column
                else
                    want = kFace; // the 8 x 8 face
            }
            EXPECT_EQ(toColor(bmp.pixel(x, y)), want) << x << "," << y;
        }
}

TEST(DrawBrickTest, MinisteckEdgesAreTwoPixels) {
    Bitmap32 bmp(20, 20, Pixel32::fromRgb(1, 2, 3));
    DrawBrick(bmp, 4, 4, 10, 10, kFace, kShades, BrickStyle::Ministeck);
    // The piece lies one pixel up and left of its cell: pixels 3 .. 12.
    EXPECT_EQ(toColor(bmp.pixel(3, 8)), kShades[1]);
    EXPECT_EQ(toColor(bmp.pixel(4, 8)), kShades[1]);
    EXPECT_EQ(toColor(bmp.pixel(8, 3)), kShades[1]);
    EXPECT_EQ(toColor(bmp.pixel(8, 4)), kShades[1]);
    EXPECT_EQ(toColor(bmp.pixel(8, 8)), kFace);
    EXPECT_EQ(toColor(bmp.pixel(11, 8)), kShades[0]);
    EXPECT_EQ(toColor(bmp.pixel(12, 8)), kShades[0]);
    EXPECT_EQ(toColor(bmp.pixel(8, 12)), kShades[0]);
    EXPECT_EQ(toColor(bmp.pixel(8, 13)), Color::fromRgb(1, 2, 3));
    EXPECT_EQ(toColor(bmp.pixel(13, 8)), Color::fromRgb(1, 2, 3));
}

TEST(DrawLShapeTest, ThreeCellsWithOutlineInside) {
    Bitmap32 bmp(40, 40, Pixel32::fromRgb(1, 2, 3));
    // Orientation 1: base, right and above.
    DrawLShape(bmp, 10, 20, 10, 10, kFace, kShades, 1);
    const Color none = Color::fromRgb(1, 2, 3);
    EXPECT_EQ(toColor(bmp.pixel(14, 24)), kFace);      // base
    EXPECT_EQ(toColor(bmp.pixel(24, 24)), kFace);      // right
    EXPECT_EQ(toColor(bmp.pixel(14, 14)), kFace);      // above
    EXPECT_EQ(toColor(bmp.pixel(24, 14)), none);       // not part of the L
    EXPECT_EQ(toColor(bmp.pixel(14, 19)), kFace);      // no edge between base and the cell above
    EXPECT_EQ(toColor(bmp.pixel(9, 24)), kShades[1]);  // left edge of the base
    EXPECT_EQ(toColor(bmp.pixel(28, 24)), kShades[0]); // right edge of the right cell
    EXPECT_EQ(toColor(bmp.pixel(14, 28)), kShades[0]); // bottom of the base
    EXPECT_EQ(toColor(bmp.pixel(14, 9)), kShades[1]);  // top of the upper cell
    EXPECT_EQ(toColor(bmp.pixel(24, 19)), kShades[1]); // top of the right cell
}

TEST(DrawStudsTest, MultipliesTheStudIntoEveryCell) {
    Bitmap32 stud(2, 2);
    stud.setPixel(0, 0, Pixel32::fromRgb(200, 200, 200));
    stud.setPixel(1, 0, Pixel32::fromRgb(100, 100, 100));
    stud.setPixel(0, 1, Pixel32::fromRgb(50, 50, 50));
    stud.setPixel(1, 1, Pixel32::fromRgb(255, 255, 255));
    Bitmap32 bmp(8, 4, Pixel32::fromRgb(255, 255, 255));
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            bmp.setPixel(x, y, Pixel32::fromArgb(0, 0, 0, 0)); // black, transparent
    DrawStuds(bmp, stud, 2, 1, 4);
    // White cells take the stud, resampled to 4 x 4 by the nearest pixel.
    EXPECT_EQ(bmp.pixel(0, 0), Pixel32::fromRgb(200, 200, 200));
    EXPECT_EQ(bmp.pixel(3, 0), Pixel32::fromRgb(100, 100, 100));
    EXPECT_EQ(bmp.pixel(0, 3), Pixel32::fromRgb(50, 50, 50));
    EXPECT_EQ(bmp.pixel(3, 3), Pixel32::fromRgb(255, 255, 255));
    // Black stays black, and the result is opaque.
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            EXPECT_EQ(bmp.pixel(x, y), Pixel32::fromRgb(0, 0, 0));
}

TEST(DrawStudsTest, HalfGreyScales) {
    Bitmap32 stud(1, 1, Pixel32::fromRgb(128, 128, 128));
    Bitmap32 bmp(3, 3, Pixel32::fromRgb(200, 100, 0));
    DrawStuds(bmp, stud, 1, 1, 3);
    EXPECT_EQ(bmp.pixel(1, 1), Pixel32::fromRgb(200 * 128 / 255, 100 * 128 / 255, 0));
}

} // namespace
} // namespace tv
