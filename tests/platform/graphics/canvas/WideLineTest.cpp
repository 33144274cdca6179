// Wide pen lines against a plain implementation of their rule: on every pixel row, the pixels
// whose centres lie within width / 2 of the segment (a band along it and a disc at each end),
// found with the rounding calls, one pixel at a time.
#include "platform/graphics/canvas/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace tv {
namespace {

struct Span {
    double lo = 1.0, hi = 0.0;
    bool empty() const { return lo > hi; }
};

Span hull(Span a, Span b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

Span solve(double a, double b, double lo, double hi) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (std::abs(a) < 1e-12) return (b >= lo && b <= hi) ? Span{-inf, inf} : Span{};
    const double u = (lo - b) / a, v = (hi - b) / a;
    return {std::min(u, v), std::max(u, v)};
}

Bitmap32 ruleLine(int w, int h, int x0, int y0, int x1, int y1, Pixel32 p, int width) {
    Bitmap32 b(w, h);
    const double c = (width % 2) ? 0.5 : 0.0;
    const double ax = x0 + c, ay = y0 + c, bx = x1 + c, by = y1 + c;
    const double r = width / 2.0 + 1e-9;
    const double len = std::hypot(bx - ax, by - ay);
    const double ux = len > 0 ? (bx - ax) / len : 0, uy = len > 0 ? (by - ay) / len : 0;
    auto disc = [&](double cx, double cy, double yc) {
        const double d = yc - cy;
        if (std::abs(d) > r) return Span{};
        const double e = std::sqrt(r * r - d * d);
        return Span{cx - e, cx + e};
    };
    for (int y = 0; y < h; ++y) {
        const double yc = y + 0.5;
        Span s = hull(disc(ax, ay, yc), disc(bx, by, yc));
        if (len > 0) {
            const double q = yc - ay;
            const Span along = solve(ux, q * uy, 0.0, len), across = solve(-uy, q * ux, -r, r);
            const Span band{std::max(along.lo, across.lo), std::min(along.hi, across.hi)};
            if (!band.empty()) s = hull(s, Span{band.lo + ax, band.hi + ax});
        }
        for (int x = 0; x < w && !s.empty(); ++x)
            if (x >= std::ceil(s.lo - 0.5) && x <= std::floor(s.hi - 0.5)) b.setPixel(x, y, p);
    }
    return b;
}

TEST(WideLine, RandomLinesFollowTheRuleInsideAndAcrossTheEdges) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(-30, 90), widths(2, 10);
    const Pixel32 ink = Pixel32::fromRgb(40, 90, 200);
    for (int k = 0; k < 600; ++k) {
        const int x0 = coordinate(random), y0 = coordinate(random);
        // Every third line short, as the pen strokes draw them, some of no length at all.
        const bool shortLine = k % 3 == 0;
        const int x1 = shortLine ? x0 + k % 7 - 3 : coordinate(random);
        const int y1 = shortLine ? y0 + k % 5 - 2 : coordinate(random);
        const int width = widths(random);
        Bitmap32 got(61, 47);
        raster::line(got, x0, y0, x1, y1, ink, width);
        ASSERT_EQ(got.image(), ruleLine(61, 47, x0, y0, x1, y1, ink, width).image())
            << x0 << "," << y0 << " - " << x1 << "," << y1 << " width " << width;
    }
}

} // namespace
} // namespace tv
