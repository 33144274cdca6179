#include "platform/graphics/Resampler.h"

#include "platform/graphics/Raster.h"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace tv {

namespace {

struct Kernel {
    double support; // half width at scale 1
    double (*weight)(double);
};

double boxWeight(double x) {
    return (x > -0.5 && x <= 0.5) ? 1.0 : 0.0;
}
double triangleWeight(double x) {
    x = std::abs(x);
    return x < 1.0 ? 1.0 - x : 0.0;
}
double sinc(double x) {
    if (x == 0.0) return 1.0;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}
double lanczos3Weight(double x) {
    return std::abs(x) < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
}
// Catmull-Rom (a = -0.5): sharp and without overshoot on straight ramps.
double cubicWeight(double x) {
    constexpr double a = -0.5;
    x = std::abs(x);
    if (x < 1.0) return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0;
    if (x < 2.0) return (((x - 5.0) * x + 8.0) * x - 4.0) * a;
    return 0.0;
}

Kernel kernelOf(ResampleMode mode) {
    switch (mode) {
    case ResampleMode::Box:
        return {0.5, boxWeight};
    case ResampleMode::Lanczos:
        return {3.0, lanczos3Weight};
    case ResampleMode::Cubic:
        return {2.0, cubicWeight};
    default:
        return {1.0, triangleWeight};
    }
}

// Weights of one axis: target pixel i reads count[i] source pixels from first[i], weight
// weights[i * taps + k]. When shrinking by s the kernel is stretched by s, so every source pixel
// under a target pixel takes part. Zero weights at either end are left out: adding nothing to a
// sum changes none of its bits, so the result is that of the whole window.
struct Axis {
    int taps = 0;
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights;
};

Axis axisWeights(int srcSize, int dstSize, const Kernel& kernel) {
    const double scale = double(srcSize) / dstSize;
    const double stretch = std::max(scale, 1.0);
    const double support = kernel.support * stretch;
    Axis axis;
    axis.taps = int(std::ceil(support)) * 2 + 1;
    axis.first.resize(std::size_t(dstSize));
    axis.count.resize(std::size_t(dstSize));
    axis.weights.assign(std::size_t(dstSize) * std::size_t(axis.taps), 0.0f);
    std::vector<double> w(std::size_t(axis.taps));
    for (int i = 0; i < dstSize; ++i) {
        const double centre = (i + 0.5) * scale;
        int lo = std::max(int(std::floor(centre - support + 0.5)), 0);
        const int hi = std::min(int(std::floor(centre + support + 0.5)), srcSize); // exclusive
        int count = std::min(hi - lo, axis.taps);
        double sum = 0.0;
        for (int k = 0; k < count; ++k) {
            w[std::size_t(k)] = kernel.weight((lo + k + 0.5 - centre) / stretch);
            sum += w[std::size_t(k)];
        }
        float* out = &axis.weights[std::size_t(i) * std::size_t(axis.taps)];
        if (sum == 0.0) { // cannot happen with these kernels; fall back to the nearest pixel
            axis.first[std::size_t(i)] = std::clamp(int(centre), 0, srcSize - 1);
            axis.count[std::size_t(i)] = 1;
            out[0] = 1.0f;
            continue;
        }
        int skip = 0;
        while (skip < count && float(w[std::size_t(skip)] / sum) == 0.0f)
            ++skip;
        while (count > skip && float(w[std::size_t(count - 1)] / sum) == 0.0f)
            --count;
        axis.first[std::size_t(i)] = lo + skip;
        axis.count[std::size_t(i)] = count - skip;
        for (int k = skip; k < count; ++k)
            out[k - skip] = float(w[std::size_t(k)] / sum);
    }
    return axis;
}

// Four channels at once; each channel's sum takes the same products in the same order as a
// plain loop over the taps would, so the bytes are the same.
inline __m128 bytesToFloats(const uchar* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    const __m128i zero = _mm_setzero_si128();
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(v), zero), zero));
}

// Rounds to the nearest byte, halves up, clamped to 0..255; 16 floats to 16 bytes.
inline __m128i floatsToBytes(__m128 a, __m128 b, __m128 c, __m128 d) {
    const __m128 lo = _mm_setzero_ps(), hi = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    auto one = [&](__m128 v) {
        return _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(_mm_max_ps(v, lo), hi), half));
    };
    return _mm_packus_epi16(_mm_packs_epi32(one(a), one(b)), _mm_packs_epi32(one(c), one(d)));
}

inline void storePixel(uchar* d, __m128 v) {
    const __m128i bytes = floatsToBytes(v, v, v, v);
    const std::int32_t out = _mm_cvtsi128_si32(bytes);
    std::memcpy(d, &out, 4);
}

// Rows [y0, y1) of dst from the rows of src, horizontally (dst and src rows line up).
void horizontalRows(const cv::Mat& src, int srcRow0, cv::Mat& dst, int dstRow0, int rows, const Axis& axis) {
    for (int i = 0; i < rows; ++i) {
        const uchar* s = src.ptr<uchar>(srcRow0 + i);
        uchar* d = dst.ptr<uchar>(dstRow0 + i);
        for (int x = 0; x < dst.cols; ++x) {
            const uchar* p = s + 4 * axis.first[std::size_t(x)];
            const float* w = &axis.weights[std::size_t(x) * std::size_t(axis.taps)];
            const int count = axis.count[std::size_t(x)];
            __m128 sum = _mm_setzero_ps();
            for (int k = 0; k < count; ++k, p += 4)
                sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(w[k]), bytesToFloats(p)));
            storePixel(d + 4 * x, sum);
        }
    }
}

// Row y of dst from the rows of src around axis.first[y]; src row r is src's row r - srcRow0.
// Sixteen bytes at a time, every tap's row added in turn; rows is scratch space.
void verticalRow(const cv::Mat& src, int srcRow0, cv::Mat& dst, int dstRow, int y, const Axis& axis,
                 std::vector<const uchar*>& rows) {
    const int n = src.cols * 4;
    const int first = axis.first[std::size_t(y)];
    const int count = axis.count[std::size_t(y)];
    const float* w = &axis.weights[std::size_t(y) * std::size_t(axis.taps)];
    rows.resize(std::size_t(count));
    for (int k = 0; k < count; ++k)
        rows[std::size_t(k)] = src.ptr<uchar>(first + k - srcRow0);
    uchar* d = dst.ptr<uchar>(dstRow);
    const __m128i zero = _mm_setzero_si128();
    int j = 0;
    for (; j + 16 <= n; j += 16) {
        __m128 a = _mm_setzero_ps(), b = a, c = a, e = a;
        for (int k = 0; k < count; ++k) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[std::size_t(k)] + j));
            const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
            const __m128 wk = _mm_set1_ps(w[k]);
            a = _mm_add_ps(a, _mm_mul_ps(wk, _mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero))));
            b = _mm_add_ps(b, _mm_mul_ps(wk, _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero))));
            c = _mm_add_ps(c, _mm_mul_ps(wk, _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero))));
            e = _mm_add_ps(e, _mm_mul_ps(wk, _mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero))));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + j), floatsToBytes(a, b, c, e));
    }
    for (; j < n; j += 4) { // the last pixels of a row not a multiple of four wide
        __m128 sum = _mm_setzero_ps();
        for (int k = 0; k < count; ++k)
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(w[k]), bytesToFloats(rows[std::size_t(k)] + j)));
        storePixel(d + j, sum);
    }
}

// Bands of target rows side by side; each band makes only the intermediate rows it reads, in a
// strip of its own, so no intermediate picture of full size is held. A row made by two bands is
// the same in both, so the result is that of two whole passes.
constexpr int kBandRows = 32;

Bitmap32 kernelResample(const Bitmap32& src, int width, int height, ResampleMode mode) {
    const Kernel kernel = kernelOf(mode);
    const int sw = src.width(), sh = src.height();
    const Axis ax = axisWeights(sw, width, kernel);
    const Axis ay = axisWeights(sh, height, kernel);
    // The cheaper order of the two passes (the one that shrinks most goes first).
    const double costHFirst = double(width) * sh * ax.taps + double(width) * height * ay.taps;
    const double costVFirst = double(sw) * height * ay.taps + double(width) * height * ax.taps;
    Bitmap32 out;
    out.image() = QImage(width, height, QImage::Format_ARGB32); // every pixel is written below
    if (out.isEmpty()) return {};                               // no memory for the target
    cv::Mat dst = out.mat();
    const cv::Mat in = src.mat();
    const bool horizontalFirst = costHFirst <= costVFirst;
    const int bands = (height + kBandRows - 1) / kBandRows;
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& range) {
        cv::Mat strip;
        std::vector<const uchar*> rows;
        for (int band = range.start; band < range.end; ++band) {
            const int y0 = band * kBandRows, y1 = std::min(height, y0 + kBandRows);
            if (horizontalFirst) {
                // The source rows the band's target rows read.
                int lo = sh, hi = 0;
                for (int y = y0; y < y1; ++y) {
                    const int first = ay.first[std::size_t(y)];
                    lo = std::min(lo, first);
                    hi = std::max(hi, first + ay.count[std::size_t(y)]);
                }
                hi = std::max(hi, lo);
                strip.create(std::max(1, hi - lo), width, CV_8UC4);
                horizontalRows(in, lo, strip, 0, hi - lo, ax);
                for (int y = y0; y < y1; ++y)
                    verticalRow(strip, lo, dst, y, y, ay, rows);
            } else {
                strip.create(y1 - y0, sw, CV_8UC4);
                for (int y = y0; y < y1; ++y)
                    verticalRow(in, 0, strip, y - y0, y, ay, rows);
                horizontalRows(strip, 0, dst, y0, y1 - y0, ax);
            }
        }
    });
    return out;
}

Bitmap32 nearestResample(const Bitmap32& src, int width, int height) {
    Bitmap32 out(width, height);
    if (out.isEmpty()) return {};
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[std::size_t(x)] = raster::nearestIndex(x, width, src.width());
    const cv::Mat in = src.mat();
    cv::Mat dst = out.mat();
    cv::parallel_for_(cv::Range(0, height), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            const auto* s = in.ptr<std::uint32_t>(raster::nearestIndex(y, height, src.height()));
            auto* d = dst.ptr<std::uint32_t>(y);
            for (int x = 0; x < width; ++x)
                d[x] = s[columns[std::size_t(x)]];
        }
    });
    return out;
}

Bitmap32 openCvResample(const Bitmap32& src, int width, int height, int interpolation) {
    Bitmap32 out(width, height);
    if (out.isEmpty()) return {};
    cv::Mat dst = out.mat();
    cv::resize(src.mat(), dst, cv::Size(width, height), 0, 0, interpolation);
    return out;
}

} // namespace

Bitmap32 resampled(const Bitmap32& src, int width, int height, ResampleMode mode) {
    if (width <= 0 || height <= 0) return {};
    if (src.isEmpty()) return Bitmap32(width, height);
    if (width == src.width() && height == src.height()) return Bitmap32::fromImage(src.image());
    const bool shrinks = width <= src.width() && height <= src.height();
    const bool enlarges = width >= src.width() && height >= src.height();
    switch (mode) {
    case ResampleMode::Nearest:
        return nearestResample(src, width, height);
    case ResampleMode::Draft:
        // Quick: block averages when shrinking, plain bilinear otherwise.
        return shrinks ? kernelResample(src, width, height, ResampleMode::Box)
                       : openCvResample(src, width, height, cv::INTER_LINEAR);
    case ResampleMode::Linear:
        // Enlarging, OpenCV's bilinear is this same triangle kernel (centres at half pixels,
        // edges repeated), and much faster.
        if (enlarges) return openCvResample(src, width, height, cv::INTER_LINEAR);
        return kernelResample(src, width, height, mode);
    case ResampleMode::Box:
    case ResampleMode::Lanczos:
    case ResampleMode::Cubic:
        return kernelResample(src, width, height, mode);
    }
    return kernelResample(src, width, height, ResampleMode::Linear); // an unknown number from a file
}

void resample(Bitmap32& bitmap, int width, int height, ResampleMode mode) {
    // Pen, brush and font stay with the bitmap.
    bitmap.image() = resampled(bitmap, width, height, mode).image();
}

} // namespace tv
