/*
 * Draws an antialiased line by stepping along its longer axis, finding the position across it in
 * 1/256 pixel and mixing the colour into the two pixels around that position.
 */
#include "platform/graphics/canvas/WuLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tv {

namespace {

inline void blend(Bitmap32& bmp, int x, int y, int r, int g, int b, int coverage) {
    if (!bmp.contains(x, y) || coverage <= 0) return;
    std::uint32_t& px = bmp.scanLine(y)[x];
    // The two weights sum to 256, so channels stay within 0 to 255 and coverage 256 gives the
    // colour exactly.
    const int inv = 256 - coverage;
    const int pr = int((px >> 16) & 255), pg = int((px >> 8) & 255), pb = int(px & 255);
    const int nr = (pr * inv + r * coverage) >> 8;
    const int ng = (pg * inv + g * coverage) >> 8;
    const int nb = (pb * inv + b * coverage) >> 8;
    px = (px & 0xFF000000u) | (std::uint32_t(nr) << 16) | (std::uint32_t(ng) << 8) | std::uint32_t(nb);
}

} // namespace

void drawWuLine(Bitmap32& bmp, int x0, int y0, int x1, int y1, Color color) {
    if (bmp.isEmpty()) return;
    const int r = color.red(), g = color.green(), b = color.blue();
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    // From here x runs along the longer axis; the steep branch below swaps back for blend.
    if (steep) std::swap(x0, y0), std::swap(x1, y1);
    if (x0 > x1) std::swap(x0, x1), std::swap(y0, y1);
    const int limit = steep ? bmp.height() : bmp.width();
    const int cross = steep ? bmp.width() : bmp.height();
    const long long dx = (long long)x1 - x0, dy = (long long)y1 - y0;
    // Walk only the major-axis positions inside the bitmap.
    const long long from = std::max<long long>(x0, 0), to = std::min<long long>(x1, limit - 1);
    for (long long x = from; x <= to; ++x) {
        // Position across the line in 1/256 pixel.
        const long long num = dx == 0 ? 0 : (x - x0) * dy * 256;
        // Rounds to nearest, alike for both signs: from y0 = 0, one step with dx = 3, dy = -1
        // gives -(257 / 3) = -85.
        const long long y256 =
            (long long)y0 * 256 + (dx == 0 ? 0 : (num >= 0 ? (num + dx / 2) / dx : -((-num + dx / 2) / dx)));
        // The shift floors, so -85 becomes pixel -1 with frac 171.
        long long yi = y256 >> 8;
        const int frac = int(y256 & 255);
        // Position -1 stays, since its second pixel, 0, is inside.
        if (yi < -1 || yi > cross) continue;
        if (steep) {
            blend(bmp, int(yi), int(x), r, g, b, 256 - frac);
            blend(bmp, int(yi + 1), int(x), r, g, b, frac);
        } else {
            blend(bmp, int(x), int(yi), r, g, b, 256 - frac);
            blend(bmp, int(x), int(yi + 1), r, g, b, frac);
        }
    }
}

} // namespace tv
