#include "platform/graphics/Resampler.h"

#include "platform/graphics/Raster.h"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tv {

namespace {

struct Kernel {
    double support; // half width at scale 1
    double (*weight)(double);
};

double boxWeight(double x) {
    return (x >= -0.5 && x < 0.5) ? 1.0 : 0.0;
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

// Weights of one axis: target pixel i reads `taps` source pixels from first[i], weight
// weights[i * taps + k]. When shrinking by s the kernel is stretched by s, so every source pixel
// under a target pixel takes part.
struct Axis {
    int taps = 0;
    std::vector<int> first;
    std::vector<float> weights;
};

Axis axisWeights(int srcSize, int dstSize, const Kernel& kernel) {
    const double scale = double(srcSize) / dstSize;
    const double stretch = std::max(scale, 1.0);
    const double support = kernel.support * stretch;
    Axis axis;
    axis.taps = int(std::ceil(support)) * 2 + 1;
    axis.first.resize(std::size_t(dstSize));
    axis.weights.assign(std::size_t(dstSize) * std::size_t(axis.taps), 0.0f);
    std::vector<double> w(std::size_t(axis.taps));
    for (int i = 0; i < dstSize; ++i) {
        const double centre = (i + 0.5) * scale;
        int lo = std::max(int(std::floor(centre - support + 0.5)), 0);
        const int hi = std::min(int(std::floor(centre + support + 0.5)), srcSize); // exclusive
        const int count = std::min(hi - lo, axis.taps);
        double sum = 0.0;
        for (int k = 0; k < count; ++k) {
            w[std::size_t(k)] = kernel.weight((lo + k + 0.5 - centre) / stretch);
            sum += w[std::size_t(k)];
        }
        if (sum == 0.0) { // cannot happen with these kernels; fall back to the nearest pixel
            lo = std::clamp(int(centre), 0, srcSize - 1);
            axis.first[std::size_t(i)] = lo;
            axis.weights[std::size_t(i) * std::size_t(axis.taps)] = 1.0f;
            continue;
        }
        axis.first[std::size_t(i)] = lo;
        for (int k = 0; k < count; ++k)
            axis.weights[std::size_t(i) * std::size_t(axis.taps) + std::size_t(k)] =
                float(w[std::size_t(k)] / sum);
    }
    return axis;
}

inline uchar toByte(float v) {
    return v <= 0.0f ? 0 : v >= 255.0f ? 255 : uchar(v + 0.5f);
}

// Rows [y0, y1) of dst from the rows of src, horizontally (dst and src rows line up).
void horizontalRows(const cv::Mat& src, int srcRow0, cv::Mat& dst, int dstRow0, int rows, const Axis& axis) {
    for (int i = 0; i < rows; ++i) {
        const uchar* s = src.ptr<uchar>(srcRow0 + i);
        uchar* d = dst.ptr<uchar>(dstRow0 + i);
        for (int x = 0; x < dst.cols; ++x) {
            const uchar* p = s + 4 * axis.first[std::size_t(x)];
            const float* w = &axis.weights[std::size_t(x) * std::size_t(axis.taps)];
            const int count = std::min(axis.taps, src.cols - axis.first[std::size_t(x)]);
            float b = 0, g = 0, r = 0, a = 0;
            for (int k = 0; k < count; ++k, p += 4) {
                b += w[k] * p[0];
                g += w[k] * p[1];
                r += w[k] * p[2];
                a += w[k] * p[3];
            }
            d[4 * x] = toByte(b);
            d[4 * x + 1] = toByte(g);
            d[4 * x + 2] = toByte(r);
            d[4 * x + 3] = toByte(a);
        }
    }
}

// Row y of dst from the rows of src around axis.first[y]; src row r is srcRows[r - srcRow0].
void verticalRow(const cv::Mat& src, int srcRow0, int srcRowCount, cv::Mat& dst, int dstRow, int y,
                 const Axis& axis, std::vector<float>& acc) {
    const int n = src.cols * 4;
    std::fill(acc.begin(), acc.end(), 0.0f);
    const int first = axis.first[std::size_t(y)];
    const int count = std::min(axis.taps, srcRowCount - first);
    const float* w = &axis.weights[std::size_t(y) * std::size_t(axis.taps)];
    for (int k = 0; k < count; ++k) {
        if (w[k] == 0.0f) continue;
        const uchar* s = src.ptr<uchar>(first + k - srcRow0);
        const float wk = w[k];
        for (int j = 0; j < n; ++j)
            acc[std::size_t(j)] += wk * s[j];
    }
    uchar* d = dst.ptr<uchar>(dstRow);
    for (int j = 0; j < n; ++j)
        d[j] = toByte(acc[std::size_t(j)]);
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
        std::vector<float> acc;
        cv::Mat strip;
        for (int band = range.start; band < range.end; ++band) {
            const int y0 = band * kBandRows, y1 = std::min(height, y0 + kBandRows);
            if (horizontalFirst) {
                // The source rows the band's target rows read.
                int lo = sh, hi = 0;
                for (int y = y0; y < y1; ++y) {
                    const int first = ay.first[std::size_t(y)];
                    lo = std::min(lo, first);
                    hi = std::max(hi, std::min(first + ay.taps, sh));
                }
                hi = std::max(hi, lo);
                strip.create(std::max(1, hi - lo), width, CV_8UC4);
                horizontalRows(in, lo, strip, 0, hi - lo, ax);
                acc.resize(std::size_t(width) * 4);
                for (int y = y0; y < y1; ++y)
                    verticalRow(strip, lo, sh, dst, y, y, ay, acc);
            } else {
                strip.create(y1 - y0, sw, CV_8UC4);
                acc.resize(std::size_t(sw) * 4);
                for (int y = y0; y < y1; ++y)
                    verticalRow(in, 0, sh, strip, y - y0, y, ay, acc);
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
