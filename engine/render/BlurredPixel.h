#pragma once
#include "platform/graphics/resample/ResamplerKernel.h"

#include <array>
#include <cstdint>

namespace tv {

// One pixel of the separable Gaussian the line removal falls back on (13 taps, OpenCV's size for
// sigma 2 on 8-bit pictures), for pixels blurred one at a time. Each row's taps are summed left to
// right, then the rows top to bottom, in single floats, the four channels alike, rounded half up:
// every instruction set gives the plain loop's bytes.
constexpr int kBlurTaps = 13;

struct BlurTaps {
    std::array<const std::uint32_t*, kBlurTaps> rows; // the source rows, top to bottom (edges repeated)
    std::array<int, kBlurTaps> columns;               // the columns, left to right (edges repeated)
};
using BlurKernel = std::array<float, kBlurTaps>;

std::uint32_t BlurredPixel(const BlurTaps& taps, const BlurKernel& kernel, VectorIsa isa);

} // namespace tv
