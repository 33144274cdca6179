#include "platform/graphics/regions/RegionRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>

namespace tv {
namespace {

TEST(RegionRuns, LabelsFourConnectedRegionsOfPixelsThatAreNotBlack) {
    Bitmap32 b(8, 6, Pixel32::fromRgb(0, 0, 0));
    // Two regions touching only diagonally, a U shape that joins at its bottom, a coloured pixel.
    for (auto [x, y] : std::initializer_list<std::pair<int, int>>{
             {0, 0}, {1, 1}, {4, 0}, {4, 1}, {4, 2}, {5, 2}, {6, 2}, {6, 1}, {6, 0}, {2, 5}})
        b.setPixel(x, y, Pixel32::fromRgb(255, 255, 255));
    b.setPixel(3, 5, Pixel32::fromRgb(0, 0, 9));
    RegionRuns r;
    r.build(b);
    EXPECT_EQ(r.regionCount(), 4);
    EXPECT_NE(r.regionAt(0, 0), r.regionAt(1, 1));
    EXPECT_EQ(r.regionAt(4, 0), r.regionAt(6, 0));
    EXPECT_EQ(r.regionAt(2, 5), r.regionAt(3, 5));
    EXPECT_EQ(r.regionAt(5, 0), -1);
    EXPECT_EQ(r.regionAt(8, 0), -1);
}

TEST(RegionRuns, RegionsReachAcrossTheRowBandsAndEveryRowIsVisitedOnce) {
    // A comb: one tall column joins rows far apart, which lie in different bands.
    Bitmap32 b(50, 2000, Pixel32::fromRgb(0, 0, 0));
    for (int y = 0; y < 2000; ++y) {
        b.setPixel(0, y, Pixel32::fromRgb(255, 255, 255));
        if (y % 2 == 0)
            for (int x = 2; x < 50; ++x)
                b.setPixel(x, y, Pixel32::fromRgb(255, 255, 255));
        if (y % 4 == 0) b.setPixel(1, y, Pixel32::fromRgb(255, 255, 255));
    }
    RegionRuns r;
    std::vector<std::atomic<int>> visits(2000);
    r.build(b, [&](int y) { ++visits[std::size_t(y)]; });
    for (const auto& v : visits)
        EXPECT_EQ(v.load(), 1);
    // The column and the teeth joined to it at every fourth row; the other teeth alone.
    EXPECT_EQ(r.regionCount(), 1 + 500);
    EXPECT_EQ(r.regionAt(0, 1999), r.regionAt(40, 0));
    EXPECT_EQ(r.regionAt(49, 1996), r.regionAt(0, 0));
    EXPECT_NE(r.regionAt(10, 2), r.regionAt(10, 6));
    EXPECT_EQ(r.regionAt(1, 1), -1);
}

// firstRunFrom for every column of every row (and beyond both ends) against a search of the
// whole row: rows without runs, with one run across the row, with runs of one pixel in every
// column, and random runs that start and end on either side of the 64-pixel strips.
TEST(RegionRuns, FirstRunFromFindsTheRunOfEveryColumn) {
    const int w = 200, h = 5;
    Bitmap32 b(w, h, Pixel32::fromRgb(0, 0, 0));
    const Pixel32 white = Pixel32::fromRgb(255, 255, 255);
    for (int x = 0; x < w; ++x) {
        b.setPixel(x, 1, white);
        if (x % 2 == 0) b.setPixel(x, 2, white);
    }
    std::mt19937 random(5);
    for (int y = 3; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (random() % (y == 3 ? 3 : 40) != 0) b.setPixel(x, y, white);
    RegionRuns r;
    r.build(b);
    for (int y = 0; y < h; ++y) {
        std::vector<std::pair<int, int>> runs;
        for (int k = r.rowBegin(y); k < r.rowEnd(y); ++k)
            runs.emplace_back(r.run(k).x1, r.run(k).x2);
        ASSERT_EQ(runs.empty(), y == 0);
        for (int x = -3; x < w + 3; ++x) {
            const auto found =
                std::find_if(runs.begin(), runs.end(), [x](const auto& run) { return run.second >= x; });
            EXPECT_EQ(r.firstRunFrom(y, x), r.rowBegin(y) + int(found - runs.begin()))
                << "row " << y << " column " << x;
        }
    }
}

} // namespace
} // namespace tv
