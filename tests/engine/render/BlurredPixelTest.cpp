#include "engine/render/BlurredPixel.h"
#include "platform/graphics/Bitmap32.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdlib>

using namespace tv;

namespace {

// Noise over the whole byte range, so that sums reach both ends of the rounding.
Bitmap32 noise(int w, int h) {
    Bitmap32 b(w, h);
    std::uint32_t seed = 2024;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const std::uint32_t v = (y % 7 == 0) ? 0xFFFFFFFFu : (y % 7 == 1) ? 0u : seed;
            b.scanLine(y)[x] = v;
        }
    return b;
}

BlurTaps tapsAt(const Bitmap32& b, int x, int y) {
    BlurTaps t;
    for (int i = 0; i < kBlurTaps; ++i) {
        t.rows[std::size_t(i)] = b.scanLine(std::clamp(y + i - kBlurTaps / 2, 0, b.height() - 1));
        t.columns[std::size_t(i)] = std::clamp(x + i - kBlurTaps / 2, 0, b.width() - 1);
    }
    return t;
}

BlurKernel gaussian() {
    const cv::Mat k = cv::getGaussianKernel(kBlurTaps, 2.0, CV_32F);
    BlurKernel out{};
    for (int i = 0; i < kBlurTaps; ++i)
        out[std::size_t(i)] = k.at<float>(i);
    return out;
}

} // namespace

// The plain loop is what runs where the x86 vectors do not (64-bit ARM): each instruction set this
// processor has must give its bytes at every pixel, edges included.
TEST(BlurredPixel, EveryInstructionSetGivesThePlainLoopsBytes) {
    const Bitmap32 src = noise(37, 29);
    const BlurKernel k = gaussian();
    for (const VectorIsa isa : {VectorIsa::Sse2, VectorIsa::Avx2}) {
        if (!processorHas(isa)) continue;
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x) {
                const BlurTaps t = tapsAt(src, x, y);
                ASSERT_EQ(BlurredPixel(t, k, isa), BlurredPixel(t, k, VectorIsa::Plain))
                    << (isa == VectorIsa::Avx2 ? "AVX2" : "SSE2") << " at " << x << ", " << y;
            }
    }
}

// The plain loop is the Gaussian the whole picture gets from OpenCV, but for its own float
// rounding: no channel more than one apart.
TEST(BlurredPixel, IsTheWholePicturesGaussianWithinOne) {
    const Bitmap32 src = noise(37, 29);
    Bitmap32 whole(src.width(), src.height());
    cv::GaussianBlur(src.mat(), whole.mat(), cv::Size(kBlurTaps, kBlurTaps), 2.0, 2.0, cv::BORDER_REPLICATE);
    const BlurKernel k = gaussian();
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const std::uint32_t mine = BlurredPixel(tapsAt(src, x, y), k, VectorIsa::Plain);
            const std::uint32_t theirs = whole.scanLine(y)[x];
            for (int c = 0; c < 4; ++c)
                ASSERT_LE(std::abs(int((mine >> (8 * c)) & 0xFFu) - int((theirs >> (8 * c)) & 0xFFu)), 1)
                    << "channel " << c << " at " << x << ", " << y;
        }
}
