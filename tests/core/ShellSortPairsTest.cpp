#include "core/ShellSortPairs.h"

#include "core/Random.h"

#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace {

// Entry 0 is unused in both arrays.
TEST(ShellSortPairs, SortsKeysAndCarriesValues) {
    std::vector<int> keys{0, 3, 1, 2};
    std::vector<QString> values{"", "a", "b", "c"};
    tv::ShellSortPairs(keys, values, 3);
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(values, (std::vector<QString>{"", "b", "c", "a"}));
}

TEST(ShellSortPairs, NothingToDoForZeroOrOneEntries) {
    for (int n : {0, 1, -3}) {
        std::vector<int> keys{9, 5, 1};
        std::vector<char> values{'z', 'x', 'y'};
        tv::ShellSortPairs(keys, values, n);
        EXPECT_EQ(keys, (std::vector<int>{9, 5, 1})) << n;
        EXPECT_EQ(values, (std::vector<char>{'z', 'x', 'y'})) << n;
    }
}

TEST(ShellSortPairs, EqualKeysTakeTheGapPassOrderNotAStableOne) {
    // With five entries the gap-4 pass swaps entries 1 and 5, which carries value 'a' past the
    // other equal keys; a stable sort would keep a, b, c, d.
    std::vector<int> keys{0, 1, 1, 1, 1, 0};
    std::vector<char> values{'-', 'a', 'b', 'c', 'd', 'e'};
    tv::ShellSortPairs(keys, values, 5);
    EXPECT_EQ(keys, (std::vector<int>{0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(values, (std::vector<char>{'-', 'e', 'b', 'c', 'd', 'a'}));
}

TEST(ShellSortPairs, EqualKeysNeverCrossWithinAPass) {
    // Thirteen entries: gaps 4 then 1. Equal keys in one gap chain keep their order.
    std::vector<float> keys{0, 2, 9, 9, 9, 2, 9, 9, 9, 2, 9, 9, 9, 1};
    std::vector<int> values(keys.size());
    std::iota(values.begin(), values.end(), 0);
    tv::ShellSortPairs(keys, values, 13);
    EXPECT_EQ(keys, (std::vector<float>{0, 1, 2, 2, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    // Gap 4 on chain 1,5,9,13 (keys 2,2,2,1): 1 moves to the front, the 2s keep 1,5,9.
    EXPECT_EQ(values[1], 13);
    EXPECT_EQ((std::vector<int>(values.begin() + 2, values.begin() + 5)), (std::vector<int>{1, 5, 9}));
}

TEST(ShellSortPairs, SortsLongRandomArraysAndKeepsPairs) {
    tv::Random random(4);
    for (int n : {2, 4, 5, 13, 14, 40, 41, 500}) {
        std::vector<int> keys(std::size_t(n) + 1), values(std::size_t(n) + 1);
        for (int i = 1; i <= n; ++i) {
            keys[std::size_t(i)] = random(50);
            values[std::size_t(i)] = keys[std::size_t(i)] * 1000 + i;
        }
        tv::ShellSortPairs(keys, values, n);
        EXPECT_TRUE(std::is_sorted(keys.begin() + 1, keys.end())) << n;
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(values[std::size_t(i)] / 1000, keys[std::size_t(i)]);
    }
}

TEST(ShellSortPairs, CountIsHeldToTheArrays) {
    std::vector<int> keys{0, 3, 2, 1};
    std::vector<int> values{0, 30, 20}; // shorter: only entries 1 and 2 can be sorted
    tv::ShellSortPairs(keys, values, 100);
    EXPECT_EQ(keys, (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(values, (std::vector<int>{0, 20, 30}));
}

} // namespace
