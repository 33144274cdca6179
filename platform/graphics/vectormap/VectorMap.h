#pragma once
#include "platform/graphics/Bitmap32.h"

#include <QRect>
#include <cstdint>
#include <vector>

namespace tv {

// One vector of 16.16 fixed-point numbers (65536 = one pixel).
struct FixedVector {
    std::int32_t x = 0;
    std::int32_t y = 0;
    constexpr bool operator==(const FixedVector&) const = default;
};

inline constexpr std::int32_t kFixedOne = 65536;

// The 16.16 product of two 16.16 numbers (64-bit intermediate, rounded toward minus infinity).
constexpr std::int32_t FixedMul(std::int32_t a, std::int32_t b) {
    return std::int32_t((std::int64_t(a) * b) >> 16);
}

// width x height vectors, row by row from the top (index x + y * width). Outside the map a
// vector reads as (0, 0).
class VectorMap {
public:
    VectorMap() = default;
    VectorMap(int width, int height) { setSize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    // A new size clears every vector; the same size keeps them.
    void setSize(int width, int height);
    void clear();

    FixedVector at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
        return data_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    }
    void set(int x, int y, FixedVector v) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        data_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = v;
    }
    FixedVector* row(int y) { return data_.data() + std::size_t(y) * std::size_t(width_); }
    const FixedVector* row(int y) const { return data_.data() + std::size_t(y) * std::size_t(width_); }
    std::vector<FixedVector>& vectors() { return data_; }
    const std::vector<FixedVector>& vectors() const { return data_; }

    // Bilinear sample at a 16.16 position; the four neighbours outside the map read as 0.
    FixedVector sample(std::int32_t fx, std::int32_t fy) const;
    // All vectors zero.
    bool isZero() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<FixedVector> data_;
};

enum class RemapSampler { Nearest, Linear };

// Fills rect of dst (clipped to dst and to the map) from src through the map: the pixel p takes
// the colour of src at p + v(p). Samples outside src read transparent black (0). dst must be at
// least as large as the rect; src and dst must be different bitmaps.
void RemapThroughVectorMap(const Bitmap32& src, const VectorMap& map, Bitmap32& dst, QRect rect,
                           RemapSampler sampler);

} // namespace tv
