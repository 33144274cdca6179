#include "engine/effects/LineHalftoneControls.h"
#include "tests/engine/effects/EffectFixtures.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <set>

namespace tv {
namespace {

struct RowCase {
    const char* name;
    int width;
    int whiteFrom, whiteTo; // bright pixels of the grey row (inclusive), -1 for none
    std::set<int> expected; // white pixels of the result
};

std::set<int> Range(int a, int b) {
    std::set<int> s;
    for (int i = a; i <= b; ++i)
        s.insert(i);
    return s;
}

std::set<int> Union(std::initializer_list<std::set<int>> parts) {
    std::set<int> s;
    for (const auto& p : parts)
        s.insert(p.begin(), p.end());
    return s;
}

class HalftoneRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(HalftoneRowTest, BlockLengthTenOffsetTen) {
    const RowCase& c = GetParam();
    Bitmap32 grey(c.width, 1, Pixel32::fromRgb(0, 0, 0));
    for (int x = c.whiteFrom; x >= 0 && x <= c.whiteTo; ++x)
        grey.setPixel(x, 0, Pixel32::fromRgb(255, 255, 255));
    LineHalftoneParams params; // bl 10, P2 10: off = -1
    const LineHalftoneSizes s = lineHalftoneSizes(100, 100, 100, params);
    ASSERT_EQ(s.offset, -1);
    const Bitmap32 out = halftoneSegments(grey, s.blockLength, s.offset);
    std::set<int> white;
    for (int x = 0; x < c.width; ++x) {
        const Pixel32 p = out.pixel(x, 0);
        ASSERT_TRUE(p == Pixel32::fromRgb(0, 0, 0) || p == Pixel32::fromRgb(255, 255, 255));
        if (p.red() == 255) white.insert(x);
    }
    EXPECT_EQ(white, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, HalftoneRowTest,
                         ::testing::Values(
                             // A black block gives k = 1: two pixels from x0 + 4 (t = Round(4.5) = 4).
                             RowCase{"Black", 21, -1, -1, Union({Range(4, 5), Range(14, 15)})},
                             // A white block gives k = 12, 13 pixels from x0 - 1; its neighbours see one
                             // white pixel (k = 2, three pixels from x0 + 4).
                             RowCase{"WhiteBlockInside", 40, 10, 20,
                                     Union({Range(4, 6), Range(9, 21), Range(24, 26), Range(34, 35)})},
                             // At the left edge the segment starts at -1 and is clipped to the row.
                             RowCase{"WhiteBlockAtTheEdge", 12, 0, 10, Range(0, 11)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
    const char* name;
    int sourceWidth, sourceHeight, gridWidth, blockLength;
    int blocks;
};

class HalftoneSizesTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(HalftoneSizesTest, WholeBlocksHigh) {
    const SizeCase& c = GetParam();
    LineHalftoneParams params;
    params.blockLength = c.blockLength;
    const LineHalftoneSizes s = lineHalftoneSizes(c.sourceWidth, c.sourceHeight, c.gridWidth, params);
    EXPECT_EQ(s.blocks, c.blocks);
    EXPECT_EQ(s.height, c.blockLength * c.blocks);
    EXPECT_EQ(s.width, c.gridWidth);
}

INSTANTIATE_TEST_SUITE_P(Table, HalftoneSizesTest,
                         ::testing::Values(SizeCase{"Landscape", 1000, 700, 2000, 10, 140},
                                           SizeCase{"Rounded", 1000, 707, 500, 10, 35},
                                           // Round(2460 x 10 / 7000) = 4 div 50 = 0: at least one block.
                                           SizeCase{"VeryWide", 7000, 10, 2460, 50, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OutputCase {
    int angle;
    bool wireFrameOnly;
};

class HalftoneOutputTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(HalftoneOutputTest, SizeIsTwoLessThanTheGrid) {
    const OutputCase& c = GetParam();
    LineHalftoneParams params;
    params.angle = c.angle;
    params.wireFrameOnly = c.wireFrameOnly;
    const Bitmap32 out = createLineHalftone(test::PhotoLikePicture(300, 200), 240, params);
    // n = Round(240 x 200 / 300) div 10 = 16.
    EXPECT_EQ(out.width(), 238);
    EXPECT_EQ(out.height(), 158);
}

INSTANTIATE_TEST_SUITE_P(Table, HalftoneOutputTest,
                         ::testing::Values(OutputCase{0, false}, OutputCase{0, true}, OutputCase{30, false},
                                           OutputCase{-90, true}));

TEST(CreateLineHalftone, WireFrameOnlyIsBlackAndWhite) {
    LineHalftoneParams params;
    params.wireFrameOnly = true;
    const Bitmap32 out = createLineHalftone(test::PhotoLikePicture(300, 200), 240, params);
    int white = 0, black = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const Pixel32 p = out.pixel(x, y);
            if (p == Pixel32::fromRgb(255, 255, 255))
                ++white;
            else if (p == Pixel32::fromRgb(0, 0, 0))
                ++black;
            else
                FAIL() << x << "," << y;
        }
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
}

TEST(CreateLineHalftone, ColoursTheBlackFromTheSource) {
    const Bitmap32 source(300, 200, Pixel32::fromRgb(40, 120, 200));
    const Bitmap32 out = createLineHalftone(source, 240, {});
    int coloured = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const Pixel32 p = out.pixel(x, y);
            ASSERT_NE(p, Pixel32::fromRgb(0, 0, 0));
            coloured += p == Pixel32::fromRgb(40, 120, 200);
        }
    EXPECT_GT(coloured, 0);
}

TEST(CreateLineHalftone, StraightAngleGivesVerticalLines) {
    // A flat picture: every column has the same segments, so each row is one colour.
    LineHalftoneParams params;
    params.wireFrameOnly = true;
    const Bitmap32 out = createLineHalftone(Bitmap32(300, 200, Pixel32::fromRgb(128, 128, 128)), 240, params);
    int whiteRows = 0;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 1; x < out.width(); ++x)
            ASSERT_EQ(out.pixel(x, y), out.pixel(0, y)) << x << "," << y;
        whiteRows += out.pixel(0, y).red() == 255;
    }
    EXPECT_GT(whiteRows, 0);
    EXPECT_LT(whiteRows, out.height());
}

namespace {

// Lengths of the white runs down one column and along one row.
std::vector<int> whiteRuns(const Bitmap32& b, int fixed, bool downColumn) {
    std::vector<int> runs;
    int run = 0;
    const int n = downColumn ? b.height() : b.width();
    for (int i = 0; i <= n; ++i) {
        const bool white = i < n && (downColumn ? b.pixel(fixed, i) : b.pixel(i, fixed)).red() == 255;
        if (white) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

} // namespace

TEST(CreateLineHalftone, AtRotationZeroTheSegmentsRunDownThePicture) {
    // Black left half, mid-grey right half. Each segment follows the brightness of the column it
    // lies in: 2-pixel runs down the black columns (k = 1), 8-pixel runs down the grey ones
    // (k = Round(11 x 128 / 255) + 1 = 7), one run per block of 10 rows.
    Bitmap32 source(300, 200, Pixel32::fromRgb(0, 0, 0));
    for (int y = 0; y < 200; ++y)
        for (int x = 150; x < 300; ++x)
            source.setPixel(x, y, Pixel32::fromRgb(128, 128, 128));
    LineHalftoneParams params; // block length 10, offset 10, rotation 0
    params.wireFrameOnly = true;
    const Bitmap32 out = createLineHalftone(source, 240, params);
    ASSERT_EQ(out.height(), 158);
    const std::vector<int> dark = whiteRuns(out, 40, true);
    const std::vector<int> grey = whiteRuns(out, 200, true);
    EXPECT_EQ(dark, std::vector<int>(16, 2));
    EXPECT_EQ(grey.size(), 16u);
    for (std::size_t i = 1; i + 1 < grey.size(); ++i)
        EXPECT_EQ(grey[i], 8) << i;
    // A row through the middle of the blocks crosses every column's segment.
    EXPECT_EQ(whiteRuns(out, 3, false), std::vector<int>{out.width()});

    // Rotation 1 lays the segments almost across: down the grey columns the white runs now
    // go on far past one block.
    params.angle = 1;
    const Bitmap32 turned = createLineHalftone(source, 240, params);
    int longest = 0;
    for (int x = 160; x < 230; ++x)
        for (int run : whiteRuns(turned, x, true))
            longest = std::max(longest, run);
    EXPECT_GT(longest, 30);
}

// The straight angle's columns are the rows of the picture turned a quarter clockwise, turned
// back: the same pixels for block lengths that do and do not divide the height, and for offsets
// that draw even the empty block past the end.
TEST(HalftoneColumns, AreTheTurnedPicturesSegmentsTurnedBack) {
    auto turned = [](const Bitmap32& b, int code) {
        Bitmap32 out(b.height(), b.width());
        cv::Mat to = out.mat();
        cv::rotate(b.mat(), to, code);
        return out;
    };
    struct Case {
        int width, height, blockLength, offset;
    };
    for (const Case c : {Case{37, 50, 10, -1}, Case{40, 53, 10, -1}, Case{23, 31, 5, -6}, Case{23, 31, 7, 20},
                         Case{1, 12, 4, -3}, Case{16, 9, 50, 30}}) {
        const Bitmap32 grey = test::PhotoLikePicture(c.width, c.height);
        const Bitmap32 want =
            turned(halftoneSegments(turned(grey, cv::ROTATE_90_CLOCKWISE), c.blockLength, c.offset),
                   cv::ROTATE_90_COUNTERCLOCKWISE);
        EXPECT_TRUE(halftoneColumns(grey, c.blockLength, c.offset).image() == want.image())
            << c.width << " x " << c.height << ", block " << c.blockLength << ", offset " << c.offset;
    }
}

TEST(CreateLineHalftone, NoPictureNoResult) {
    EXPECT_TRUE(createLineHalftone(Bitmap32(), 240, {}).isEmpty());
}

} // namespace
} // namespace tv
