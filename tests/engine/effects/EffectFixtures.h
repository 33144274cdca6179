#pragma once
#include "platform/graphics/Bitmap32.h"

#include <algorithm>
#include <cmath>

namespace tv::test {

// A photo-like picture: a smooth colour field with a fine ripple and a few hard-edged shapes.
inline Bitmap32 PhotoLikePicture(int w, int h) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* line = b.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double ripple = 18 * std::sin(x * 0.9) * std::cos(y * 0.7);
            int r = int(120 + 100 * std::sin(3.0 * u + 1.0) + ripple);
            int g = int(110 + 90 * std::cos(2.0 * v + 2.0 * u) + ripple);
            int bl = int(140 + 80 * std::sin(4.0 * v) - ripple);
            const double dx = u - 0.35, dy = v - 0.4;
            if (dx * dx + dy * dy < 0.02) r = 250, g = 230, bl = 40;        // a bright disc
            if (u > 0.6 && u < 0.8 && v > 0.6 && v < 0.75) r = g = bl = 20; // a dark block
            line[x] =
                Pixel32::fromRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(bl, 0, 255)).value;
        }
    }
    return b;
}

inline Bitmap32 FlatPicture(int w, int h, Pixel32 p) {
    return Bitmap32(w, h, p);
}

} // namespace tv::test
