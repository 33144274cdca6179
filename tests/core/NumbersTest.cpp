#include "core/Numbers.h"
#include "core/Random.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(Numbers, RoundIsHalfToEven) {
    const struct {
        double x;
        int expected;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},  {12.5, 12}, {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {0.0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(tv::Round(c.x), c.expected) << c.x;
    EXPECT_EQ(tv::Round(4.5f), 4); // single precision too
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

} // namespace
