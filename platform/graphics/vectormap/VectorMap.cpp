/*
 * Keeps a grid of displacement vectors and bends an image by it. Whole rows of vectors go straight
 * into the remap, while single positions are read through sample, which blends four range-checked
 * reads. Both paths depend on data_ holding exactly width_ * height_ vectors, which setSize
 * establishes.
 */
#include "platform/graphics/vectormap/VectorMap.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

namespace tv {

void VectorMap::setSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    data_.assign(std::size_t(width) * std::size_t(height), FixedVector{});
}

void VectorMap::clear() {
    std::fill(data_.begin(), data_.end(), FixedVector{});
}

bool VectorMap::isZero() const {
    return std::all_of(data_.begin(), data_.end(), [](const FixedVector& v) { return v.x == 0 && v.y == 0; });
}

namespace {
// Interpolates a and b by the 16-bit fraction f (0 = a, 65536 = b), rounded to nearest.
inline std::int64_t lerp16(std::int64_t a, std::int64_t b, std::int64_t f) {
    // Half of 65536 is added before the shift, so ties go up: 0 and 3 at f = 32768 give 2, 0 and
    // -3 give -1.
    return (a * (kFixedOne - f) + b * f + (1 << 15)) >> 16;
}
} // namespace

FixedVector VectorMap::sample(std::int32_t fx, std::int32_t fy) const {
    const int x = fx >> 16; // floor, also for negative positions
    const int y = fy >> 16;
    // The low 16 bits count up from that floor: -16384 (-0.25) gives x = -1 and wx = 49152 (0.75).
    const std::int64_t wx = fx & 0xFFFF;
    const std::int64_t wy = fy & 0xFFFF;
    const FixedVector a = at(x, y), b = at(x + 1, y), c = at(x, y + 1), d = at(x + 1, y + 1);
    const std::int64_t topX = lerp16(a.x, b.x, wx), bottomX = lerp16(c.x, d.x, wx);
    const std::int64_t topY = lerp16(a.y, b.y, wx), bottomY = lerp16(c.y, d.y, wx);
    return {std::int32_t(lerp16(topX, bottomX, wy)), std::int32_t(lerp16(topY, bottomY, wy))};
}

void RemapThroughVectorMap(const Bitmap32& src, const VectorMap& map, Bitmap32& dst, QRect rect,
                           RemapSampler sampler) {
    // row() checks nothing, so the clip to the map keeps the reads below inside data_.
    rect = rect.intersected(QRect(0, 0, dst.width(), dst.height()))
               .intersected(QRect(0, 0, map.width(), map.height()));
    if (rect.isEmpty() || src.isEmpty()) return;
    cv::Mat mapX(rect.height(), rect.width(), CV_32FC1);
    cv::Mat mapY(rect.height(), rect.width(), CV_32FC1);
    constexpr float kScale = 1.0f / float(kFixedOne);
    for (int j = 0; j < rect.height(); ++j) {
        const int y = rect.top() + j;
        const FixedVector* v = map.row(y) + rect.left();
        float* mx = mapX.ptr<float>(j);
        float* my = mapY.ptr<float>(j);
        for (int i = 0; i < rect.width(); ++i) {
            mx[i] = float(rect.left() + i) + float(v[i].x) * kScale;
            my[i] = float(y) + float(v[i].y) * kScale;
        }
    }
    // A view of dst's own pixels with the size of the two maps, so remap fills it in place.
    cv::Mat target = dst.mat()(cv::Rect(rect.left(), rect.top(), rect.width(), rect.height()));
    cv::remap(src.mat(), target, mapX, mapY,
              sampler == RemapSampler::Linear ? cv::INTER_LINEAR : cv::INTER_NEAREST, cv::BORDER_CONSTANT,
              cv::Scalar(0, 0, 0, 0));
}

} // namespace tv
