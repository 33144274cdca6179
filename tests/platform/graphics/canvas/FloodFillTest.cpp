/*
 * Checks Canvas::floodFill, which paints with the current brush from a seed pixel outwards. In
 * Border style the given colour is the wall that stops the fill; in Surface style it is the colour
 * that gets replaced. Pixels join through their sides, not their corners. Several tests use a
 * brush equal to a colour already in the region, where colour alone can't tell a finished pixel
 * from a waiting one.
 */
#include "platform/graphics/canvas/Canvas.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

constexpr Color kRed = Color::fromRgb(255, 0, 0);
constexpr Color kGreen = Color::fromRgb(0, 200, 0);

int count(const Bitmap32& b, Color c) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += sameColor(b.pixel(x, y), c);
    return n;
}

} // namespace

TEST(FloodFillBorder, ClosedOnePixelSquareKeepsTheFillInside) {
    Bitmap32 bmp(20, 20);
    Canvas c = bmp.canvas();
    c.setBrushStyle(BrushStyle::Clear);
    c.rectangle(5, 5, 15, 15);
    c.setBrush(kRed);
    c.floodFill(9, 9, kBlack, FillStyle::Border);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // The square's right and bottom are exclusive, so its frame lies on 5 and 14 and the
            // inside is 6..13.
            const bool inside = x > 5 && x < 14 && y > 5 && y < 14;
            const bool frame = !inside && x >= 5 && x <= 14 && y >= 5 && y <= 14;
            const Color want = inside ? kRed : frame ? kBlack : kWhite;
            EXPECT_TRUE(sameColor(bmp.pixel(x, y), want)) << x << "," << y;
            if (inside) {
                EXPECT_EQ(bmp.pixel(x, y).alpha(), 255);
            }
        }
}

TEST(FloodFillBorder, DiagonalGapDoesNotLeak) {
    // A staircase of single black pixels joined only at their corners.
    Bitmap32 bmp(30, 30);
    for (int i = 0; i < 30; ++i)
        bmp.setPixel(i, i, toPixel(kBlack));
    Canvas c = bmp.canvas();
    c.setBrush(kRed);
    // Going from (i + 1, i) to (i, i + 1) would be a step across a corner, so the fill has to stay
    // where x > y.
    c.floodFill(20, 3, kBlack, FillStyle::Border);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (x != y) {
                EXPECT_TRUE(sameColor(bmp.pixel(x, y), x > y ? kRed : kWhite)) << x << "," << y;
            }
}

TEST(FloodFillBorder, FillsEveryNonBorderColourAndPassesThroughBrushColouredPixels) {
    // Inside a black frame: a red wall (the brush colour) across the middle and some green.
    Bitmap32 bmp(12, 12);
    Canvas c = bmp.canvas();
    c.setBrushStyle(BrushStyle::Clear);
    c.rectangle(0, 0, 12, 12);
    // The wall spans the whole inside, so the lower part can be reached only through it. A fill
    // that stopped at red would leave 60 red pixels, rows 1..6, instead of 100.
    for (int x = 1; x < 11; ++x)
        bmp.setPixel(x, 6, toPixel(kRed));
    bmp.setPixel(3, 9, toPixel(kGreen));
    bmp.setPixel(4, 2, Pixel32(0x00FFFFFFu)); // transparent white: alpha is not compared
    c.setBrush(kRed);
    c.floodFill(5, 3, kBlack, FillStyle::Border);
    EXPECT_EQ(count(bmp, kRed), 100);
    // The frame is untouched: 4 * 12 - 4 = 44 pixels.
    EXPECT_EQ(count(bmp, kBlack), 44);
    EXPECT_EQ(bmp.pixel(4, 2).alpha(), 255);
    EXPECT_EQ(bmp.pixel(3, 9).alpha(), 255);
}

TEST(FloodFillBorder, BrushEqualToBorderEnds) {
    Bitmap32 bmp(40, 40);
    Canvas c = bmp.canvas();
    c.setBrushStyle(BrushStyle::Clear);
    c.ellipse(5, 5, 35, 35);
    c.setBrush(kBlack);
    c.floodFill(20, 20, kBlack, FillStyle::Border);
    EXPECT_TRUE(sameColor(bmp.pixel(20, 20), kBlack));
    EXPECT_TRUE(sameColor(bmp.pixel(1, 1), kWhite));
    // The disc, 30 pixels across, holds roughly 700; the outline alone has far fewer than 600.
    EXPECT_GT(count(bmp, kBlack), 600);
}

TEST(FloodFillBorder, SeedOnTheBorderOutsideOrWithClearBrushFillsNothing) {
    Bitmap32 bmp(10, 10);
    Canvas c = bmp.canvas();
    bmp.setPixel(5, 5, toPixel(kBlack));
    c.setBrush(kRed);
    c.floodFill(5, 5, kBlack, FillStyle::Border);
    c.floodFill(-1, 5, kBlack, FillStyle::Border);
    // Row 10 is the first one below the bitmap.
    c.floodFill(5, 10, kBlack, FillStyle::Border);
    c.setBrushStyle(BrushStyle::Clear);
    c.floodFill(0, 0, kBlack, FillStyle::Border);
    EXPECT_EQ(count(bmp, kRed), 0);
}

TEST(FloodFillSurface, FillsOnlyTheJoinedPixelsOfThatColour) {
    Bitmap32 bmp(10, 10, toPixel(kGreen));
    Canvas c = bmp.canvas();
    c.setPen(kBlack);
    c.moveTo(0, 5);
    c.lineTo(10, 5);                          // splits the green into two halves
    bmp.setPixel(2, 2, Pixel32(0x7F00C800u)); // green at half alpha still counts as green
    bmp.setPixel(7, 2, toPixel(kWhite));      // an island of another colour
    c.setBrush(kRed);
    c.floodFill(0, 0, kGreen, FillStyle::Surface);
    // Rows 0..4 hold 50 pixels, less the white island. Rows 6..9 below the line keep their 40
    // green ones.
    EXPECT_EQ(count(bmp, kRed), 49);
    EXPECT_EQ(count(bmp, kGreen), 40);
    EXPECT_TRUE(sameColor(bmp.pixel(7, 2), kWhite));
    // Compares the whole pixel, so the half alpha must be gone too.
    EXPECT_EQ(bmp.pixel(2, 2), toPixel(kRed));
    // This seed lies on the black line.
    c.floodFill(5, 5, kGreen, FillStyle::Surface); // seed of another colour
    EXPECT_EQ(count(bmp, kRed), 49);
}

TEST(FloodFillSurface, BrushEqualToSurfaceEndsAndMakesItOpaque) {
    Bitmap32 bmp(50, 50, Pixel32(0x10FFFFFFu));
    Canvas c = bmp.canvas();
    c.setBrush(kWhite);
    c.floodFill(25, 25, kWhite, FillStyle::Surface);
    // Colour is the same before and after, so the alpha checks below are what show that the fill
    // reached the corners.
    EXPECT_EQ(count(bmp, kWhite), 2500);
    EXPECT_EQ(bmp.pixel(0, 0).alpha(), 255);
    EXPECT_EQ(bmp.pixel(49, 49).alpha(), 255);
}

TEST(FloodFill, WindingCorridorIsFilledToItsEnd) {
    // A serpentine corridor with gaps at alternating ends: thousands of short runs, far
    // deeper than any recursion would survive.
    const int n = 401;
    Bitmap32 bmp(n, n);
    Canvas c = bmp.canvas();
    c.setPen(kBlack);
    for (int y = 1; y < n; y += 2) {
        // Walls stand on the odd rows. Row 1 covers columns 0..399 and opens at 400, row 3 covers
        // 1..400 and opens at 0, and so on in turn.
        const bool gapRight = (y / 2) % 2 == 0;
        c.moveTo(gapRight ? 0 : 1, y);
        c.lineTo(gapRight ? n - 1 : n, y);
    }
    c.setBrush(kRed);
    c.floodFill(0, 0, kBlack, FillStyle::Border);
    // The last wall, row 399, opens on the left, so the fill enters the bottom row at column 0
    // after passing through all 200 gaps.
    EXPECT_TRUE(sameColor(bmp.pixel(0, n - 1), kRed));
    EXPECT_TRUE(sameColor(bmp.pixel(n / 2, n - 1), kRed));
    EXPECT_EQ(count(bmp, kWhite), 0);

    // The same region again with the brush that is already there.
    c.floodFill(0, 0, kBlack, FillStyle::Border);
    EXPECT_EQ(count(bmp, kWhite), 0);
}
