/*
 * Tests bitmap resampling in two ways. The first tests check properties that can be worked out by
 * hand, such as the size, flat colours, averages and the reach of a kernel. The parameterised
 * kernel test then compares whole pictures byte for byte with a slow implementation in namespace
 * reference, for the plain, SSE2 and AVX2 versions and for the variant that works on the calling
 * thread. In the reference, a filter becomes a list of weights per target pixel, and two passes
 * apply those lists along x and y.
 */
#include "platform/graphics/resample/Resampler.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/resample/ResamplerKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

using namespace tv;

namespace {

constexpr ResampleMode kModes[] = {ResampleMode::Nearest, ResampleMode::Draft, ResampleMode::Box,  ResampleMode::Linear,
                                   ResampleMode::Lanczos, ResampleMode::Cubic, ResampleMode::Bell};

// Pixels with an even x + y are black, so (0, 0) is black and a 3 x 3 block holds five pixels of
// one colour and four of the other.
Bitmap32 checkerboard(int w, int h) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, (x + y) % 2 ? Pixel32::fromRgb(255, 255, 255) : Pixel32::fromRgb(0, 0, 0));
    return b;
}

} // namespace

// Source width and height, then target width and height.
struct SizeCase {
    int sw, sh, dw, dh;
};

class ResamplerSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ResamplerSize, EveryModeGivesTheRequestedSizeAndKeepsAFlatColour) {
    const auto s = GetParam();
    const Pixel32 colour = Pixel32::fromArgb(255, 10, 200, 77);
    const Bitmap32 src(s.sw, s.sh, colour);
    for (ResampleMode mode : kModes) {
        const Bitmap32 out = resampled(src, s.dw, s.dh, mode);
        ASSERT_EQ(out.width(), s.dw) << int(mode);
        ASSERT_EQ(out.height(), s.dh) << int(mode);
        // The step visits a spread of pixels instead of the whole picture. At height 71 it is 10;
        // at height 4 the division gives 0, and the maximum with 1 keeps the loop moving.
        for (int y = 0; y < out.height(); y += std::max(1, out.height() / 7))
            for (int x = 0; x < out.width(); x += std::max(1, out.width() / 7)) {
                const Pixel32 p = out.pixel(x, y);
                EXPECT_NEAR(p.red(), 10, 1) << int(mode);
                EXPECT_NEAR(p.green(), 200, 1) << int(mode);
                EXPECT_NEAR(p.blue(), 77, 1) << int(mode);
                // Colours may be off by one from rounding, but alpha has to stay exactly opaque.
                EXPECT_EQ(p.alpha(), 255) << int(mode);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(ShrinkAndEnlarge, ResamplerSize,
                         ::testing::Values(SizeCase{100, 80, 5, 4}, SizeCase{100, 80, 33, 27},
                                           SizeCase{7, 5, 100, 71}, SizeCase{1, 1, 9, 4},
                                           SizeCase{50, 50, 1, 1}, SizeCase{40, 10, 9, 60},
                                           SizeCase{3, 200, 300, 2}, SizeCase{64, 64, 64, 64},
                                           SizeCase{97, 89, 96, 90}));

TEST(Resampler, ZeroOrNegativeSizeGivesAnEmptyBitmapAndEmptySourceAFreshOne) {
    const Bitmap32 src(10, 10);
    for (ResampleMode mode : kModes) {
        EXPECT_TRUE(resampled(src, 0, 10, mode).isEmpty());
        EXPECT_TRUE(resampled(src, 10, -3, mode).isEmpty());
        // An empty source has no pixels to filter, yet the caller still gets a bitmap of the size
        // asked for; its contents are not checked.
        const Bitmap32 fresh = resampled(Bitmap32(), 4, 3, mode);
        EXPECT_EQ(fresh.width(), 4);
        EXPECT_EQ(fresh.height(), 3);
    }
    EXPECT_EQ(resampled(src, 5, 5, ResampleMode(99)).width(), 5); // an unknown number from a file
}

TEST(Resampler, ShrinkingACheckerboardByThreeFiltersToGreyExceptNearest) {
    const Bitmap32 board = checkerboard(90, 60);
    for (ResampleMode mode : kModes) {
        const Bitmap32 out = resampled(board, 30, 20, mode);
        int grey = 0, total = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x, ++total) {
                const Pixel32 p = out.pixel(x, y);
                // Under Box a block averages to 4/9 or 5/9 of 255, about 113 or 142, and both lie
                // between the bounds. Nearest copies single pixels, which are 0 or 255, so it must
                // yield no grey at all. Draft's count is left unchecked.
                grey += p.red() > 100 && p.red() < 155 && p.green() == p.red() && p.blue() == p.red();
            }
        if (mode == ResampleMode::Nearest) {
            EXPECT_EQ(grey, 0);
        } else if (mode != ResampleMode::Draft) {
            EXPECT_EQ(grey, total) << "mode " << int(mode);
        }
    }
}

TEST(Resampler, BoxShrinkAveragesTheCoveredBlock) {
    Bitmap32 src(4, 4, Pixel32::fromRgb(0, 0, 0));
    src.setPixel(0, 0, Pixel32::fromRgb(0, 0, 0));
    src.setPixel(1, 0, Pixel32::fromRgb(100, 0, 0));
    src.setPixel(0, 1, Pixel32::fromRgb(200, 0, 0));
    src.setPixel(1, 1, Pixel32::fromRgb(40, 0, 0));
    src.setPixel(2, 2, Pixel32::fromRgb(0, 80, 0));
    const Bitmap32 out = resampled(src, 2, 2, ResampleMode::Box);
    // Target (0, 0) covers the top left 2 x 2 block: (0 + 100 + 200 + 40) / 4 = 85. Target (1, 1)
    // covers the block with the single green 80, which gives 20.
    EXPECT_EQ(out.pixel(0, 0).red(), 85);
    EXPECT_EQ(out.pixel(1, 1).green(), 20);
    EXPECT_EQ(out.pixel(1, 0), Pixel32::fromRgb(0, 0, 0));
}

TEST(Resampler, EnlargingARampStaysMonotoneAndWithinTheEnds) {
    Bitmap32 src(4, 1);
    for (int x = 0; x < 4; ++x)
        src.setPixel(x, 0, Pixel32::fromRgb(x * 80, 0, 0));
    for (ResampleMode mode : {ResampleMode::Draft, ResampleMode::Linear, ResampleMode::Cubic}) {
        const Bitmap32 out = resampled(src, 40, 3, mode);
        // The source reads 0, 80, 160, 240. Comparing neighbours catches a kernel that dips or
        // rings between the steps, and the two checks after the loop catch ends pulled too far
        // inwards.
        for (int x = 1; x < 40; ++x)
            EXPECT_GE(out.pixel(x, 1).red(), out.pixel(x - 1, 1).red()) << int(mode) << " at " << x;
        EXPECT_LE(out.pixel(0, 1).red(), 10);
        EXPECT_GE(out.pixel(39, 1).red(), 230);
    }
}

// The Bell kernel reaches one and a half source pixels, the linear one only one: enlarged twice, a
// lone bright pixel spreads to the target pixels 1.25 source pixels from it under Bell alone.
TEST(Resampler, BellSpreadsFurtherThanLinearWithoutOvershoot) {
    Bitmap32 row(9, 1, Pixel32::fromRgb(0, 0, 0));
    row.setPixel(4, 0, Pixel32::fromRgb(255, 255, 255));
    const Bitmap32 bell = resampled(row, 18, 1, ResampleMode::Bell);
    const Bitmap32 linear = resampled(row, 18, 1, ResampleMode::Linear);
    // Target pixel 11 has its centre at source 5.25, target 6 at 2.75.
    for (int x : {6, 11}) {
        // The Bell weight at distance 1.25 is (1.25 - 1.5)² / 2 = 0.03125, so a white pixel still
        // adds about 8 here, while the linear weight is zero from distance 1 on.
        EXPECT_GT(bell.pixel(x, 0).red(), 0) << x;
        EXPECT_EQ(linear.pixel(x, 0).red(), 0) << x;
    }
    EXPECT_EQ(bell.pixel(5, 0).red(), 0);  // 1.75 away
    EXPECT_EQ(bell.pixel(12, 0).red(), 0); // 1.75 away
    EXPECT_EQ(bell.pixel(8, 0).red(), bell.pixel(9, 0).red()); // symmetric about the pixel
}

TEST(Resampler, NearestPicksThePixelUnderEachCentre) {
    Bitmap32 src(4, 1);
    for (int x = 0; x < 4; ++x)
        src.setPixel(x, 0, Pixel32::fromRgb(x * 10, 0, 0));
    // Halving puts the target centres at source positions 1.0 and 3.0, exactly on pixel
    // boundaries. The pixel to the right of the boundary is expected, hence 10 and 30 and not 0
    // and 20.
    const Bitmap32 half = resampled(src, 2, 1, ResampleMode::Nearest);
    EXPECT_EQ(half.pixel(0, 0).red(), 10);
    EXPECT_EQ(half.pixel(1, 0).red(), 30);
    const Bitmap32 twice = resampled(src, 8, 2, ResampleMode::Nearest);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(twice.pixel(x, 1).red(), (x / 2) * 10);
}

TEST(Resampler, InPlaceKeepsTheCanvasStateAndSameSizeKeepsThePixels) {
    Bitmap32 bmp = checkerboard(20, 20);
    bmp.canvas().setPen(Color::fromRgb(1, 2, 3), 4);
    const Bitmap32 same = resampled(bmp, 20, 20, ResampleMode::Lanczos);
    EXPECT_EQ(same.image(), bmp.image());
    // Unlike resampled(), which returns a new bitmap, this replaces the pixels of bmp itself, so
    // the pen set above has to survive the change of size.
    resample(bmp, 7, 9, ResampleMode::Linear);
    EXPECT_EQ(bmp.width(), 7);
    EXPECT_EQ(bmp.height(), 9);
    EXPECT_EQ(bmp.canvasState().penColor, Color::fromRgb(1, 2, 3));
    EXPECT_EQ(bmp.canvasState().penWidth, 4);
}

// A plain implementation of the kernel resampler, one pixel and one tap at a time, with whole
// intermediate pictures: what the banded, vectorised one must give byte for byte.
namespace reference {

// Open on the left and closed on the right, so a source pixel exactly halfway between two target
// centres gets weight in one of them. With both ends closed it would count twice, with both open
// it would be lost.
double box(double x) {
    return (x > -0.5 && x <= 0.5) ? 1.0 : 0.0;
}
double triangle(double x) {
    return std::abs(x) < 1.0 ? 1.0 - std::abs(x) : 0.0;
}
// The value at zero is given directly because the formula would divide 0 by 0 there.
double sinc(double x) {
    return x == 0.0 ? 1.0 : std::sin(x * std::numbers::pi) / (x * std::numbers::pi);
}
// The weights turn negative between distances 1 and 2, which lets results overshoot 0 and 255 and
// makes the clamp in toByte necessary.
double lanczos3(double x) {
    return std::abs(x) < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
}
// The two pieces meet at 0 for x = 1, and the outer one returns to 0 at x = 2. Between them it is
// negative, for example -0.0625 at 1.5, so this kernel can overshoot too.
double catmullRom(double x) {
    x = std::abs(x);
    if (x < 1.0) return (1.5 * x - 2.5) * x * x + 1.0;
    if (x < 2.0) return (((x - 5.0) * x + 8.0) * x - 4.0) * -0.5;
    return 0.0;
}
// Both pieces give 0.5 at x = 0.5. No weight is negative, so after normalising, a result cannot
// leave the range of its source pixels.
double bell(double x) {
    x = std::abs(x);
    return x < 0.5 ? 0.75 - x * x : x < 1.5 ? (x - 1.5) * (x - 1.5) / 2.0 : 0.0;
}

struct Filter {
    // Distance from the centre at which the weight ends, in source pixels before axis() stretches
    // it for a shrink.
    double support;
    double (*weight)(double);
};

// Weights of target pixel i: the source pixels from first on, as many as weights.
struct Taps {
    int first;
    std::vector<float> weights;
};

std::vector<Taps> axis(int src, int dst, Filter f, int& taps) {
    const double scale = double(src) / dst, stretch = std::max(scale, 1.0), support = f.support * stretch;
    taps = int(std::ceil(support)) * 2 + 1;
    std::vector<Taps> out;
    for (int i = 0; i < dst; ++i) {
        const double centre = (i + 0.5) * scale;
        // Source pixels beyond the picture are dropped, not repeated, so lists near an edge can be
        // shorter.
        const int lo = std::max(int(std::floor(centre - support + 0.5)), 0);
        const int hi = std::min(int(std::floor(centre + support + 0.5)), src);
        std::vector<double> w;
        double sum = 0;
        for (int j = lo; j < std::min(hi, lo + taps); ++j) {
            w.push_back(f.weight((j + 0.5 - centre) / stretch));
            sum += w.back();
        }
        Taps t{lo, {}};
        // Dividing by the sum makes up for taps cut off at an edge and keeps flat colours flat.
        // The division is done in double and narrowed afterwards; another order could change the
        // last bit of a weight and so a byte of the result.
        for (double v : w)
            t.weights.push_back(float(v / sum));
        out.push_back(t);
    }
    return out;
}

// Clamps before converting, since casting a float outside the byte's range is undefined in C++.
// Halves round up: 84.5 becomes 85.
std::uint8_t toByte(float v) {
    return v <= 0.0f ? 0 : v >= 255.0f ? 255 : std::uint8_t(v + 0.5f);
}

// One pass along x (horizontal) or y of a w x h picture of 4-byte pixels.
std::vector<std::uint8_t> pass(const std::vector<std::uint8_t>& in, int w, int h, bool horizontal,
                               const std::vector<Taps>& taps) {
    // Along the direction of the pass the output has one pixel per entry of taps; the other side
    // keeps its length.
    const int ow = horizontal ? int(taps.size()) : w, oh = horizontal ? h : int(taps.size());
    std::vector<std::uint8_t> out(std::size_t(ow) * oh * 4);
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x)
            for (int c = 0; c < 4; ++c) {
                const Taps& t = taps[std::size_t(horizontal ? x : y)];
                // Summed in float and in tap order, because float addition depends on both and the
                // comparison allows no difference. Alpha is filtered like the colours, without
                // weighting them by it.
                float sum = 0;
                for (std::size_t k = 0; k < t.weights.size(); ++k) {
                    const int sx = horizontal ? t.first + int(k) : x, sy = horizontal ? y : t.first + int(k);
                    sum += t.weights[k] * in[(std::size_t(sy) * w + sx) * 4 + c];
                }
                out[(std::size_t(y) * ow + x) * 4 + c] = toByte(sum);
            }
    return out;
}

Bitmap32 resampled(const Bitmap32& src, int width, int height, Filter f) {
    const int sw = src.width(), sh = src.height();
    int tx = 0, ty = 0;
    const std::vector<Taps> ax = axis(sw, width, f, tx), ay = axis(sh, height, f, ty);
    std::vector<std::uint8_t> pixels(std::size_t(sw) * sh * 4);
    // Copied row by row, so the packed buffer does not depend on how far apart the bitmap's rows
    // lie.
    for (int y = 0; y < sh; ++y)
        std::memcpy(&pixels[std::size_t(y) * sw * 4], src.scanLine(y), std::size_t(sw) * 4);
    // The pass that costs less goes first.
    const bool horizontalFirst =
        double(width) * sh * tx + double(width) * height * ty <= double(sw) * height * ty + double(width) * height * tx;
    // The first pass rounds to bytes, so swapping the passes can change the result, and the choice
    // has to match the tested resampler's. For Linear from 3 x 200 to 301 x 2, the taps are 3 and
    // 201; the costs are 301602 with x first and 3012 with y first, so y goes first.
    const std::vector<std::uint8_t> out =
        horizontalFirst ? pass(pass(pixels, sw, sh, true, ax), width, sh, false, ay)
                        : pass(pass(pixels, sw, sh, false, ay), sw, height, true, ax);
    Bitmap32 b(width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(b.scanLine(y), &out[std::size_t(y) * width * 4], std::size_t(width) * 4);
    return b;
}

} // namespace reference

struct KernelCase {
    ResampleMode mode;
    int sw, sh, dw, dh;
    bool kernelOnly = false; // resampled() gives this size and mode to OpenCV
};

class ResamplerKernel : public ::testing::TestWithParam<KernelCase> {};

TEST_P(ResamplerKernel, GivesThePlainImplementationsBytes) {
    const KernelCase c = GetParam();
    Bitmap32 src(c.sw, c.sh);
    std::uint32_t seed = 12345;
    for (int y = 0; y < c.sh; ++y)
        for (int x = 0; x < c.sw; ++x) {
            // A fixed start value and wrapping unsigned arithmetic give the same noise on every
            // run.
            seed = seed * 1664525u + 1013904223u;
            // Noise over a ramp, so that sharp kernels overshoot both ends.
            const int ramp = (x * 255) / std::max(1, c.sw - 1);
            // The noise added to the red ramp runs from -32 to 31, and the clamp keeps the sum a
            // byte. Green and alpha are plain noise, and blue jumps between 0 and 255.
            src.setPixel(x, y, Pixel32::fromArgb(int(seed >> 24), std::clamp(ramp + int(seed >> 26) - 32, 0, 255),
                                                 int((seed >> 8) & 255), (seed >> 16) & 1 ? 255 : 0));
        }
    // Indexed by the mode's number, so the order must follow the enum. Draft shares the box with
    // Box.
    const reference::Filter filters[] = {{0.5, reference::box},
                                         {0.5, reference::box},
                                         {0.5, reference::box},
                                         {1.0, reference::triangle},
                                         {3.0, reference::lanczos3},
                                         {2.0, reference::catmullRom},
                                         {1.5, reference::bell}};
    const Bitmap32 expected = reference::resampled(src, c.dw, c.dh, filters[int(c.mode)]);
    // An ASSERT inside this lambda leaves only the lambda, so after one version fails the others
    // are still compared.
    const auto expectSame = [&](const Bitmap32& out, const char* what) {
        ASSERT_EQ(out.width(), c.dw) << what;
        ASSERT_EQ(out.height(), c.dh) << what;
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x)
                ASSERT_EQ(out.pixel(x, y).value, expected.pixel(x, y).value) << what << " at " << x << ", " << y;
    };
    if (!c.kernelOnly) expectSame(resampled(src, c.dw, c.dh, c.mode), "resampled");
    // The kernel functions are given Box in place of Draft, matching the table above.
    const ResampleMode kernel = c.mode == ResampleMode::Draft ? ResampleMode::Box : c.mode;
    expectSame(kernelResampled(src, c.dw, c.dh, kernel, VectorIsa::Plain), "plain");
    // Vector versions run only where the processor has the instructions; elsewhere they would
    // crash the test.
    if (processorHas(VectorIsa::Sse2)) expectSame(kernelResampled(src, c.dw, c.dh, kernel, VectorIsa::Sse2), "SSE2");
    if (processorHas(VectorIsa::Avx2)) expectSame(kernelResampled(src, c.dw, c.dh, kernel, VectorIsa::Avx2), "AVX2");
    // On the calling thread with one thread beside it: the same bytes, wherever the kernel
    // resampler is what resampled() uses.
    const bool kernelMade = !(c.dw >= c.sw && c.dh >= c.sh);
    EXPECT_EQ(resamplesOnCallingThread(c.sw, c.sh, c.dw, c.dh, c.mode), kernelMade && c.mode != ResampleMode::Draft);
    if (resamplesOnCallingThread(c.sw, c.sh, c.dw, c.dh, c.mode)) {
        expectSame(resampledOnCallingThreadAndOne(src, c.dw, c.dh, c.mode), "calling thread and one");
    }
}

// Shrinks and mixed sizes of every kernel mode (mode 3 enlarging and mode 1 outside a shrink are
// OpenCV's, so the kernel alone is compared there), odd widths so that rows end in fewer than
// four pixels and in half a vector of target pixels, one-pixel sources and targets, shrinks by
// far more than the taps of a small kernel, and either pass first over several stripes of rows.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ResamplerKernel,
    ::testing::Values(KernelCase{ResampleMode::Box, 5, 1, 2, 1}, KernelCase{ResampleMode::Draft, 5, 5, 2, 2},
                      KernelCase{ResampleMode::Box, 248, 350, 246, 342}, KernelCase{ResampleMode::Box, 7, 5, 100, 71},
                      KernelCase{ResampleMode::Linear, 248, 350, 246, 342},
                      KernelCase{ResampleMode::Linear, 100, 80, 33, 27}, KernelCase{ResampleMode::Linear, 40, 10, 9, 60},
                      KernelCase{ResampleMode::Linear, 3, 200, 301, 2}, KernelCase{ResampleMode::Lanczos, 97, 89, 96, 90},
                      KernelCase{ResampleMode::Lanczos, 7, 5, 101, 71}, KernelCase{ResampleMode::Lanczos, 1000, 3, 7, 3},
                      KernelCase{ResampleMode::Cubic, 100, 80, 33, 27}, KernelCase{ResampleMode::Cubic, 13, 9, 50, 61},
                      KernelCase{ResampleMode::Bell, 100, 80, 33, 27}, KernelCase{ResampleMode::Bell, 13, 9, 50, 61},
                      KernelCase{ResampleMode::Draft, 1000, 40, 3, 37},
                      KernelCase{ResampleMode::Linear, 7, 5, 100, 71, true}, KernelCase{ResampleMode::Linear, 1, 1, 9, 4, true},
                      KernelCase{ResampleMode::Box, 50, 50, 1, 1}, KernelCase{ResampleMode::Lanczos, 1, 1, 9, 4},
                      KernelCase{ResampleMode::Cubic, 9, 1, 1, 5}, KernelCase{ResampleMode::Linear, 1000, 1, 1, 1},
                      KernelCase{ResampleMode::Lanczos, 600, 300, 21, 97}, KernelCase{ResampleMode::Cubic, 300, 600, 149, 7},
                      KernelCase{ResampleMode::Box, 64, 9, 17, 40}, KernelCase{ResampleMode::Draft, 9, 700, 1, 33}),
    [](const auto& info) {
        const KernelCase& c = info.param;
        // GoogleTest needs unique names of letters, digits and underscores, for example
        // mode2_5x1_to_2x1, so two cases with the same mode and sizes would clash.
        return "mode" + std::to_string(int(c.mode)) + "_" + std::to_string(c.sw) + "x" + std::to_string(c.sh) + "_to_" +
               std::to_string(c.dw) + "x" + std::to_string(c.dh);
    });

// Five pixels shrunk to two by the box: the middle pixel, centred on the boundary, goes into
// one of the two (the left), so no pixel is lost and none counts twice.
TEST(Resampler, BoxShrinkOnAnExactBoundaryKeepsEveryPixel) {
    Bitmap32 src(5, 1, Pixel32::fromRgb(0, 0, 0));
    src.setPixel(2, 0, Pixel32::fromRgb(240, 0, 0));
    const Bitmap32 out = resampled(src, 2, 1, ResampleMode::Box);
    // The left target averages source pixels 0 to 2, 240 / 3 = 80; the right one takes pixels 3
    // and 4, both black.
    EXPECT_EQ(out.pixel(0, 0).red(), 80);
    EXPECT_EQ(out.pixel(1, 0).red(), 0);
}
