#pragma once
#include "platform/graphics/Bitmap32.h"

#include <cstdint>

namespace tv::test {

// FNV-1a over the size and every pixel's four bytes, row by row (no row padding): pins a whole
// picture's pixels in one number.
inline std::uint64_t Fingerprint(const Bitmap32& b) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto add = [&h](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 255u;
            h *= 0x100000001b3ull;
        }
    };
    add(std::uint32_t(b.width()));
    add(std::uint32_t(b.height()));
    for (int y = 0; y < b.height(); ++y) {
        const std::uint32_t* row = b.scanLine(y);
        for (int x = 0; x < b.width(); ++x)
            add(row[x]);
    }
    return h;
}

} // namespace tv::test
