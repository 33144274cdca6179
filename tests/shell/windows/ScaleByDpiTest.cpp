/*
 * Checks that scaling by DpiScale rounds exact halves to the even neighbour.
 */
#include "shell/windows/ScaleByDpi.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaleByDpi, RoundsHalfToEvenAtTheScale) {
    tv::EngineState state;
    EXPECT_EQ(tv::ScaleByDpi(state, 300), 300); // logical pixels: scale 1
    state.DpiScale = 1.5;
    // 4.5 goes down to 4, while 7.5 below goes up to 8.
    EXPECT_EQ(tv::ScaleByDpi(state, 3), 4); // 4.5
    EXPECT_EQ(tv::ScaleByDpi(state, 5), 8); // 7.5
    EXPECT_EQ(tv::ScaleByDpi(state, 300), 450);
    EXPECT_EQ(tv::ScaleByDpiF(state, 1.0), 2);       // 1.5
    EXPECT_EQ(tv::ScaleByDpiF(state, 5.0 / 3.0), 2); // 2.5
}

} // namespace
