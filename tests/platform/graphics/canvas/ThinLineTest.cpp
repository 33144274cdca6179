// One-pixel lines drawn step by step against the rule they follow: pixel i of n = max(|dx|, |dy|)
// lies at major + i, minor + (2 i |dminor| + n) div (2 n), the end pixel left out, and only
// pixels inside the bitmap are set.
#include "platform/graphics/canvas/Raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace tv {
namespace {

Bitmap32 ruleLine(int w, int h, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Pixel32 p) {
    Bitmap32 b(w, h);
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t major = (xMajor ? x0 : y0) + ((xMajor ? dx : dy) < 0 ? -i : i);
        const std::int64_t dmin = xMajor ? dy : dx;
        const std::int64_t step = (2 * i * std::abs(dmin) + n) / (2 * n);
        const std::int64_t minor = (xMajor ? y0 : x0) + (dmin < 0 ? -step : step);
        const std::int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
        if (x >= 0 && x < w && y >= 0 && y < h) b.setPixel(int(x), int(y), p);
    }
    return b;
}

TEST(ThinLine, FollowsTheRuleInEveryDirectionAndAtTheEdges) {
    struct Case {
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {0, 0, 10, 0},    {0, 0, 0, 10},    {10, 0, 0, 0},     {0, 10, 0, 0},     {0, 0, 10, 10},
        {10, 10, 0, 0},   {0, 10, 10, 0},   {2, 3, 9, 4},      {9, 4, 2, 3},      {2, 3, 4, 9},
        {4, 9, 2, 3},     {0, 0, 7, 2},     {0, 0, 2, 7},      {1, 1, 1, 1},      {-20, -5, 40, 30},
        {40, 30, -20, -5}, {-100, 7, 100, 8}, {5, -100, 6, 100}, {31, 0, -1, 31},  {-7, -7, -1, -1},
        {0, 0, 31, 1},    {0, 1, 31, 0},    {-1000000, 3, 1000000, 20},
    };
    const Pixel32 ink = Pixel32::fromRgb(200, 10, 30);
    for (const Case c : cases) {
        Bitmap32 got(32, 24);
        raster::line(got, c.x0, c.y0, c.x1, c.y1, ink, 1);
        EXPECT_EQ(got.image(), ruleLine(32, 24, c.x0, c.y0, c.x1, c.y1, ink).image())
            << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
    }
}

TEST(ThinLine, RandomLinesFollowTheRule) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-60, 120);
    const Pixel32 ink = Pixel32::fromRgb(0, 0, 0);
    for (int k = 0; k < 400; ++k) {
        const int x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random), y1 = coordinate(random);
        Bitmap32 got(61, 47);
        raster::line(got, x0, y0, x1, y1, ink, 1);
        ASSERT_EQ(got.image(), ruleLine(61, 47, x0, y0, x1, y1, ink).image())
            << x0 << "," << y0 << " - " << x1 << "," << y1;
    }
}

// A line drawn on a shared copy leaves the other copy as it was.
TEST(ThinLine, DrawsOnItsOwnCopyOfASharedPicture) {
    Bitmap32 a(10, 10);
    const Bitmap32 b = a;
    raster::line(a, 0, 5, 10, 5, Pixel32::fromRgb(0, 0, 0), 1);
    EXPECT_EQ(b.pixel(3, 5), Pixel32(0xFFFFFFFFu));
    EXPECT_EQ(a.pixel(3, 5), Pixel32::fromRgb(0, 0, 0));
}

} // namespace
} // namespace tv
