/*
 * Pins down marker colours by mode, with a counter and a random generator that carry over from
 * call to call: mode 4 against a table, the random modes by channel range and by seeds that force
 * a second draw.
 */
#include "engine/render/CellMarkerColor.h"

#include "core/Random.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(CellMarkerColorTest, ModeFourCountsThroughDistinctColours) {
    Random random(1);
    int counter = 0;
    struct Step {
        int counter;
        Color colour;
    };
    const Step expected[] = {{1, Color::fromRgb(1, 1, 1)},      {2, Color::fromRgb(2, 1, 1)},
                             {254, Color::fromRgb(254, 1, 1)},  {255, Color::fromRgb(0, 1, 1)},
                             {256, Color::fromRgb(1, 1, 1)},    {510, Color::fromRgb(0, 2, 1)},
                             {65026, Color::fromRgb(1, 255, 1)}};
    for (const Step& s : expected) {
        // The call raises the counter before it makes the colour: 509 becomes 510 = 2 x 255 + 0,
        // which gives red 0 and green 2.
        counter = s.counter - 1;
        EXPECT_EQ(CellMarkerColor(counter, random, 4.0f), s.colour) << s.counter;
        EXPECT_EQ(counter, s.counter);
    }
}

TEST(CellMarkerColorTest, RandomModesKeepTheirRanges) {
    Random random(7);
    int counter = 0;
    for (int i = 0; i < 2000; ++i) {
        const Color dark = CellMarkerColor(counter, random, 2.0f);
        EXPECT_LT(std::max({dark.red(), dark.green(), dark.blue()}), 128);
        const Color light = CellMarkerColor(counter, random, 3.4f); // rounded to 3
        EXPECT_GE(std::min({light.red(), light.green(), light.blue()}), 128);
        const Color any = CellMarkerColor(counter, random, 1.0f);
        EXPECT_LT(std::max({any.red(), any.green(), any.blue()}), 255);
    }
    // Three calls a round over 2000 rounds. A redraw would count as well, so the exact sum also
    // says that seed 7 meets none.
    EXPECT_EQ(counter, 6000);
}

// Seeds found for these cases: the first three draws would give pure black (mode 2) or pure
// white (mode 3).
TEST(CellMarkerColorTest, PureBlackOrWhiteIsDrawnAgain) {
    {
        Random probe(7172299);
        // A twin generator with the same seed shows the draws in advance; as none is negative, a
        // sum of 0 means three zeros.
        ASSERT_EQ(probe(128) + probe(128) + probe(128), 0);
        Random random(7172299);
        int counter = 0;
        EXPECT_NE(CellMarkerColor(counter, random, 2.0f), kBlack);
        EXPECT_EQ(counter, 2);
    }
    {
        Random probe(884858);
        ASSERT_EQ(probe(128) + probe(128) + probe(128), 3 * 127);
        Random random(884858);
        int counter = 0;
        EXPECT_NE(CellMarkerColor(counter, random, 3.0f), kWhite);
        EXPECT_EQ(counter, 2);
    }
}

} // namespace
} // namespace tv
