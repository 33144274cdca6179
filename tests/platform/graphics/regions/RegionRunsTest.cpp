#include "platform/graphics/regions/RegionRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <vector>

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

// Every pixel's region against a flood fill that numbers the regions in the order of their first
// pixel, row by row: scattered black pixels (many small regions and a few large ones), black rows
// far apart with columns through them (regions that reach down through many bands of rows, each
// joined from the band above), one row, and a chequer board (single pixels). One
// RegionRuns labels them all after each other, its storage kept from the build before.
TEST(RegionRuns, NumbersTheRegionsInTheOrderOfTheirFirstPixel) {
    struct Case {
        int w, h;
        int blackIn; // one pixel in blackIn is black at random (0: none; 1: a chequer board)
        int combStep; // a black row every combStep rows with a gap every 7 columns (0: none)
    };
    const Pixel32 black = Pixel32::fromRgb(0, 0, 0), white = Pixel32::fromRgb(255, 255, 255);
    RegionRuns r;
    for (const Case c : {Case{120, 900, 3, 0}, Case{300, 700, 2, 0}, Case{64, 1500, 0, 9},
                         Case{97, 1200, 5, 40}, Case{500, 1, 3, 0}, Case{40, 600, 1, 0}}) {
        std::mt19937 random(std::uint32_t(c.w * 31 + c.h));
        Bitmap32 b(c.w, c.h, white);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const bool comb = c.combStep > 0 && y % c.combStep == 0 && x % 7 != 3;
                const bool scattered = c.blackIn > 1 && random() % std::uint32_t(c.blackIn) == 0;
                if (comb || scattered || (c.blackIn == 1 && (x + y) % 2 == 0)) b.setPixel(x, y, black);
            }
        std::vector<int> label(std::size_t(c.w) * std::size_t(c.h), -1);
        auto at = [&](int x, int y) -> int& { return label[std::size_t(y) * std::size_t(c.w) + std::size_t(x)]; };
        int regions = 0;
        std::vector<std::pair<int, int>> stack;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (b.pixel(x, y) == black || at(x, y) >= 0) continue;
                at(x, y) = regions;
                stack.assign(1, {x, y});
                while (!stack.empty()) {
                    const auto [px, py] = stack.back();
                    stack.pop_back();
                    for (const auto& [nx, ny] : {std::pair{px - 1, py}, std::pair{px + 1, py},
                                                std::pair{px, py - 1}, std::pair{px, py + 1}}) {
                        if (nx < 0 || ny < 0 || nx >= c.w || ny >= c.h || b.pixel(nx, ny) == black ||
                            at(nx, ny) >= 0)
                            continue;
                        at(nx, ny) = regions;
                        stack.emplace_back(nx, ny);
                    }
                }
                ++regions;
            }
        r.build(b);
        ASSERT_GT(regions, 0);
        EXPECT_EQ(r.regionCount(), regions) << c.w << " x " << c.h;
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                wrong += r.regionAt(x, y) != at(x, y);
        EXPECT_EQ(wrong, 0) << c.w << " x " << c.h;
    }
}

} // namespace
} // namespace tv
