/*
 * Checks where an antialiased line puts its ink, using ranges of brightness instead of exact
 * values, and which calls must draw nothing.
 */
#include "platform/graphics/canvas/AntialiasedLine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tv;

TEST(AntialiasedLine, CoordinatesNamePixelCentresAndTheEndIsIncluded) {
    Bitmap32 bmp(20, 12);
    drawAntialiasedLine(bmp, QPointF(2, 5), QPointF(10, 5), kBlack);
    // Below 60 is nearly black, so the row through the line's centre takes almost all the ink,
    // both end pixels included.
    for (int x = 2; x <= 10; ++x)
        EXPECT_LT(bmp.pixel(x, 5).red(), 60) << x;
    EXPECT_GT(bmp.pixel(6, 4).red(), 230);
    EXPECT_GT(bmp.pixel(6, 6).red(), 230);
    EXPECT_GT(bmp.pixel(12, 5).red(), 230);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(bmp.pixel(x, y).alpha(), 255);
}

TEST(AntialiasedLine, BetweenPixelsItShadesBothRowsAndSkipsBadInput) {
    Bitmap32 bmp(20, 12);
    // Row centres lie at 5 and 6, so a line at 5.5 covers half of each and both come out at a
    // similar mid grey.
    drawAntialiasedLine(bmp, QPointF(2, 5.5), QPointF(15, 5.5), Color::fromRgb(0, 0, 0));
    const int upper = bmp.pixel(8, 5).red(), lower = bmp.pixel(8, 6).red();
    EXPECT_GT(upper, 60);
    EXPECT_LT(upper, 200);
    EXPECT_NEAR(upper, lower, 8);

    const Bitmap32 before = bmp;
    drawAntialiasedLine(bmp, QPointF(std::nan(""), 1), QPointF(3, 3), kBlack);
    drawAntialiasedLine(bmp, QPointF(1, 1), QPointF(3, 3), kBlack, 0.0);
    EXPECT_EQ(bmp.image(), before.image());
}
