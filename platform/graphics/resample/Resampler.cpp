/*
 * Chooses how a bitmap is brought to a new size and hands the work to a nearest-pixel copy,
 * OpenCV's resize or the kernel resampler. The choice depends on the mode and on whether both
 * sides shrink, both grow or they differ. A second route runs the kernel resampler on the caller
 * and one more thread, and its predicate tells beforehand which requests it takes.
 */
#include "platform/graphics/resample/Resampler.h"

#include "platform/graphics/canvas/Raster.h"
#include "platform/graphics/resample/ResamplerKernel.h"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace tv {

namespace {

Bitmap32 nearestResample(const Bitmap32& src, int width, int height) {
    Bitmap32 out(width, height);
    if (out.isEmpty()) return {};
    // Source columns are worked out once, then only read by the parallel rows.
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

Bitmap32 kernelResample(const Bitmap32& src, int width, int height, ResampleMode mode) {
    return kernelResampled(src, width, height, mode, bestVectorIsa());
}

Bitmap32 openCvResample(const Bitmap32& src, int width, int height, int interpolation) {
    Bitmap32 out(width, height);
    if (out.isEmpty()) return {};
    // dst is a header over out's pixels with the size and type cv::resize needs, so it writes
    // there instead of allocating a new buffer.
    cv::Mat dst = out.mat();
    cv::resize(src.mat(), dst, cv::Size(width, height), 0, 0, interpolation);
    return out;
}

} // namespace

Bitmap32 resampled(const Bitmap32& src, int width, int height, ResampleMode mode) {
    if (width <= 0 || height <= 0) return {};
    if (src.isEmpty()) return Bitmap32(width, height);
    // An equal size skips the filter: Bell would otherwise blur even at scale 1, weighing a pixel
    // 0.75 and its neighbours 0.125.
    if (width == src.width() && height == src.height()) return Bitmap32::fromImage(src.image());
    // Both are false when one side grows and the other shrinks, as from 100 x 100 to 200 x 50:
    // Draft then takes OpenCV's bilinear and Linear the kernel.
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
    case ResampleMode::Bell:
        return kernelResample(src, width, height, mode);
    }
    return kernelResample(src, width, height, ResampleMode::Linear); // an unknown number from a file
}

bool resamplesOnCallingThread(int srcWidth, int srcHeight, int width, int height, ResampleMode mode) {
    const bool kernel = mode == ResampleMode::Box || mode == ResampleMode::Linear ||
                        mode == ResampleMode::Lanczos || mode == ResampleMode::Cubic ||
                        mode == ResampleMode::Bell;
    // An equal size counts as enlarging here, so it is refused too.
    const bool enlarges = width >= srcWidth && height >= srcHeight;
    return kernel && width > 0 && height > 0 && srcWidth > 0 && srcHeight > 0 && !enlarges;
}

Bitmap32 resampledOnCallingThreadAndOne(const Bitmap32& src, int width, int height, ResampleMode mode) {
    // A refused request gives an empty bitmap, not a fallback to resampled().
    if (!resamplesOnCallingThread(src.width(), src.height(), width, height, mode)) return {};
    return kernelResampled(src, width, height, mode, bestVectorIsa(), ResampleThreads::CallerAndOne);
}

// The new picture is complete before it replaces the old one, which is read until then.
void resample(Bitmap32& bitmap, int width, int height, ResampleMode mode) {
    // Pen, brush and font stay with the bitmap.
    bitmap.image() = resampled(bitmap, width, height, mode).image();
}

} // namespace tv
