#include "core/Numbers.h"
#include "core/Random.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

TEST(Numbers, RoundIsHalfToEven) {
    const struct {
        double x;
        int expected;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},  {12.5, 12}, {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {0.0, 0},
                 // the largest double below one half, which adding 0.5 and flooring takes to 1
                 {0.49999999999999994, 0}, {-0.49999999999999994, 0},
                 {2147483646.5, 2147483646}, {2147483647.0, 2147483647}, {-2147483647.5, -2147483648},
                 {1e9 + 0.5, 1000000000}, {1e9 + 1.5, 1000000002}, {-8388609.5, -8388610}};
    for (const auto& c : cases)
        EXPECT_EQ(tv::Round(c.x), c.expected) << c.x;
    EXPECT_EQ(tv::Round(4.5f), 4); // single precision too
}

TEST(Numbers, RoundAgreesWithNearbyintOverTheIntRange) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> anywhere(-2147483648.0, 2147483647.0), near(-100.0, 100.0);
    for (int i = 0; i < 100000; ++i) {
        double x = i % 2 ? anywhere(random) : near(random);
        if (i % 3 == 0) x = std::floor(x) + 0.5; // exact halves
        ASSERT_EQ(tv::Round(x), int(std::nearbyint(x))) << x;
    }
}

TEST(Numbers, TruncGoesTowardZero) {
    EXPECT_EQ(tv::Trunc(2.9), 2);
    EXPECT_EQ(tv::Trunc(-2.9), -2);
    EXPECT_EQ(tv::Trunc(-0.1), 0);
}

TEST(Random, GivesZeroToNMinusOneAndZeroForNoRange) {
    tv::Random random(7);
    EXPECT_EQ(random(0), 0);
    EXPECT_EQ(random(-5), 0);
    EXPECT_EQ(random(1), 0);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        int v = random(5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(Random, SameSeedSameSequence) {
    tv::Random a(99), b(99);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a(1000), b(1000));
}

// Multiply-shift by hand: result = (draw * n) >> 64; a draw whose low word of the product is below
// 2^64 mod n is rejected and the next one taken.
TEST(Random, MapsDrawsOntoRangeWithDefinedRejection) {
    constexpr std::uint64_t top = ~std::uint64_t(0);
    const struct {
        std::uint64_t n;
        std::vector<std::uint64_t> draws;
        std::uint64_t expected;
        std::size_t used;
    } cases[] = {
        {10, {0x1999999999999999u}, 0, 1},                        // product 2^64 - 6: high word 0
        {10, {top}, 9, 1},                                        // the top draw gives n-1
        {10, {0x8000000000000000u, top}, 9, 2},                   // low 0 < 2^64 mod 10 = 6: again
        {10, {0x199999999999999Au, 0x3333333333333334u}, 2, 2},   // 2^64 + 4 rejected, 2 * 2^64 + 8 kept
        {10, {0x199999999999999Bu}, 1, 1},                        // low 14 >= n: no rejection test
        {3, {top}, 2, 1},
        {6, {0, 0x2AAAAAAAAAAAAAABu, 0x2AAAAAAAAAAAAAACu}, 1, 3}, // 2^64 mod 6 = 4: lows 0, 2 rejected
        {1, {0}, 0, 1},                                           // n = 1 never rejects
        {1, {top}, 0, 1},
        {0x7FFFFFFF, {0, 1}, 0, 2},                               // 2^64 mod (2^31 - 1) = 4
        {0x7FFFFFFF, {top}, 0x7FFFFFFE, 1},
        {0x8000000000000001u, {2, 1}, 0, 2},                      // threshold 2^63 - 1: low 2 rejected
    };
    for (const auto& c : cases) {
        std::size_t used = 0;
        const std::uint64_t got = tv::MapToRange(c.n, [&] { return c.draws.at(used++); });
        EXPECT_EQ(got, c.expected) << "n=" << c.n << " first draw " << c.draws.front();
        EXPECT_EQ(used, c.used) << "n=" << c.n << " first draw " << c.draws.front();
    }
}

// The engine is the standard's mt19937_64 (its 10,000th output from the default seed is fixed by
// the standard), and the mapping is ours: these sequences hold with every C++ library.
TEST(Random, SeededSequencesAreTheSameOnEveryLibrary) {
    std::mt19937_64 engine;
    engine.discard(9999);
    EXPECT_EQ(engine(), 9981545732273789042ull);

    const struct {
        std::uint64_t seed;
        int n;
        std::vector<int> expected;
    } cases[] = {
        {42, 100, {75, 63, 75, 13, 90, 9, 57, 37}},
        {7, 6, {4, 5, 0, 5, 0, 0, 4, 5}},
        {1, 2, {0, 0, 0, 0, 0, 1, 0, 0}},
        {2026, 2147483647,
         {681817759, 1405221534, 1040663799, 1630365467, 548917615, 1485737158, 624526416, 1986089900}},
    };
    for (const auto& c : cases) {
        tv::Random random(c.seed);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            got.push_back(random(c.n));
        EXPECT_EQ(got, c.expected) << "seed " << c.seed << " n " << c.n;
    }

    // Reals: the 53 high bits of each draw over 2^53.
    tv::Random reals(42);
    for (std::uint64_t top53 : {6801836353641660ull, 5755883094484128ull, 6774721691634639ull})
        EXPECT_EQ(reals.real(), double(top53) * 0x1.0p-53);
}

TEST(Random, RealStaysBelowOne) {
    EXPECT_EQ(tv::UnitReal(0), 0.0);
    EXPECT_LT(tv::UnitReal(~std::uint64_t(0)), 1.0);
    EXPECT_EQ(tv::UnitReal(~std::uint64_t(0)), 1.0 - 0x1.0p-53);
}

TEST(Random, ReseedStartsAFreshSequence) {
    tv::Random a(5), b(5);
    b.seed(6);
    std::vector<int> fromA, fromB;
    for (int i = 0; i < 16; ++i) {
        fromA.push_back(a(1 << 30));
        fromB.push_back(b(1 << 30));
    }
    EXPECT_NE(fromA, fromB);
    a.seed(6);
    b.seed(6);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(a(1000), b(1000));
}

} // namespace
