#include "generators/tiles/CubistLines.h"
#include "core/Random.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(CubistLengths, FromTheSliders) {
    struct Case {
        int width, height, randomness, density, boost, grid;
        CubistLengths expected;
    };
    const Case cases[] = {
        {2460, 3480, 5, 3, 2, 2, {58, 72, 72, 48}},
        {2460, 3480, 5, 10, 2, 2, {17, 21, 21, 14}},
        {2460, 3480, 5, 1, 2, 2, {174, 218, 218, 145}},
        {2460, 3480, 0, 3, 2, 2, {58, 0, 0, 0}},
        {3480, 2460, 5, 3, 0, 10, {58, 0, 362, 48}},
        {6, 4, 5, 10, 2, 2, {1, 1, 1, 1}}, // a tiny board still steps forward
        {0, 0, 5, 3, 2, 2, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const CubistLengths l =
            CubistLengthsOf({c.width, c.height, c.randomness, c.density, c.boost, c.grid});
        EXPECT_EQ(l.S, c.expected.S) << c.width << "x" << c.height << " d" << c.density;
        EXPECT_EQ(l.a, c.expected.a) << c.width << "x" << c.height << " d" << c.density;
        EXPECT_EQ(l.b, c.expected.b) << c.width << "x" << c.height << " d" << c.density;
        EXPECT_EQ(l.c, c.expected.c) << c.width << "x" << c.height << " d" << c.density;
    }
}

bool black(const Bitmap32& b, int x, int y) {
    return sameColor(b.pixel(x, y), kBlack);
}

using Draw = void (*)(Bitmap32&, const CubistParams&, Random&);

class CubistBoard : public ::testing::TestWithParam<Draw> {};

TEST_P(CubistBoard, WithoutRandomnessTheLinesAreRegularWaves) {
    const CubistParams p{200, 160, 0, 2, 2, 2}; // S = 5
    Random random(7);
    Bitmap32 board;
    GetParam()(board, p, random);
    ASSERT_EQ(board.width(), 200);
    ASSERT_EQ(board.height(), 160);
    // Lines start at 0, S, 2S, ...: the first row and column lack the line that would start at -S,
    // so the pattern repeats from S on.
    int blacks = 0;
    for (int y = 5; y + 10 < 150; ++y)
        for (int x = 5; x + 10 < 190; ++x) {
            blacks += black(board, x, y);
            ASSERT_EQ(black(board, x, y), black(board, x + 10, y)) << x << "," << y;
            ASSERT_EQ(black(board, x, y), black(board, x, y + 10)) << x << "," << y;
        }
    EXPECT_GT(blacks, 0);
    EXPECT_LT(blacks, 135 * 175); // not all black either
}

TEST(CubistBoard, RegularRectangularWavesMakeAGridOfStepS) {
    // Square waves of step S at every S overlap into the full grid of lines S apart; on the first
    // row and column only every other step is drawn.
    const CubistParams p{200, 160, 0, 2, 2, 2}; // S = 5
    Random random(3);
    Bitmap32 board;
    DrawCubistRect(board, p, random);
    for (int y = 5; y < 155; ++y)
        for (int x = 5; x < 195; ++x)
            ASSERT_EQ(black(board, x, y), x % 5 == 0 || y % 5 == 0) << x << "," << y;
    for (int k = 0; k < 150; ++k) {
        ASSERT_EQ(black(board, 0, k), k % 10 < 5 || k % 5 == 0) << "column 0 at " << k;
        ASSERT_EQ(black(board, k, 0), k % 10 < 5 || k % 5 == 0) << "row 0 at " << k;
    }
}

TEST_P(CubistBoard, EveryLineReachesTheLastRowAndColumn) {
    const CubistParams p{203, 157, 0, 2, 2, 2}; // S = 5
    Random random(7);
    Bitmap32 board;
    GetParam()(board, p, random);
    const int S = CubistLengthsOf(p).S;
    for (int x0 = 0; x0 + S < p.width; ++x0) {
        bool hit = false;
        for (int x = x0; x <= x0 + S; ++x)
            hit = hit || black(board, x, p.height - 1);
        ASSERT_TRUE(hit) << "last row near " << x0;
    }
    for (int y0 = 0; y0 + S < p.height; ++y0) {
        bool hit = false;
        for (int y = y0; y <= y0 + S; ++y)
            hit = hit || black(board, p.width - 1, y);
        ASSERT_TRUE(hit) << "last column near " << y0;
    }
}

TEST_P(CubistBoard, RandomnessMakesEachBoardDifferent) {
    const CubistParams p{300, 200, 5, 3, 2, 2};
    Random random(11);
    Bitmap32 first, second;
    GetParam()(first, p, random);
    GetParam()(second, p, random); // one generator, not reseeded: the next board differs
    EXPECT_NE(first.image(), second.image());
}

INSTANTIATE_TEST_SUITE_P(Variants, CubistBoard, ::testing::Values(&DrawCubistRect, &DrawCubistTriangle));

TEST(CubistBoard, RectangularAndTriangularDiffer) {
    const CubistParams p{200, 160, 0, 2, 2, 2};
    Random random(1);
    Bitmap32 rect, tri;
    DrawCubistRect(rect, p, random);
    DrawCubistTriangle(tri, p, random);
    EXPECT_NE(rect.image(), tri.image());
    // A square wave has straight runs; (0, 2) lies on the first line running down.
    EXPECT_TRUE(black(rect, 0, 2));
    EXPECT_TRUE(black(tri, 2, 2)); // the zig-zag runs diagonally from (0, 0)
}

} // namespace
} // namespace tv
