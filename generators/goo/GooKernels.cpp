/*
 * Computes how a round brush displaces the pixels under it. A bar value becomes a kernel
 * parameter, the kernel moves a point given in polar coordinates, and the brush weight fades that
 * movement towards the rim. BuildGooBrushMaps combines the three for each brush pixel and stores
 * the result as fixed-point vectors.
 */
#include "generators/goo/GooKernels.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace tv {

double GooBrushWeight(const GooBrushSettings& brush, double u, double v) {
    const double d2 = u * u + v * v;
    // Leaving here also keeps the base of the outer power above 0 further down.
    if (d2 >= 1.0) return 0.0;
    const double d = std::sqrt(d2);
    const double pinch = std::clamp(brush.pinch, -1.0, 1.0);
    // A smooth bump (1 - d^2)^2 at pinch 0; a positive pinch raises the outer exponent (a
    // sharper peak), a negative one the inner exponent (a flatter top with a steeper edge).
    const double inner = pinch < 0 ? 2.0 - 6.0 * pinch : 2.0;
    // Pinch 0.5 gives an outer exponent of 5, pinch -0.5 an inner exponent of 5.
    const double outer = pinch > 0 ? 2.0 + 6.0 * pinch : 2.0;
    double w = std::pow(1.0 - std::pow(d, inner), outer);
    const double feather = std::clamp(brush.feather, 0.0, 1.0);
    if (feather > 0) {
        // Smoothstep over the outer part of the radius: with feather 0.5 and d 0.75, t is 0.5 and
        // the weight is halved. At feather 1 the fade reaches the centre.
        const double t = std::clamp((1.0 - d) / feather, 0.0, 1.0);
        w *= t * t * (3.0 - 2.0 * t);
    }
    return std::clamp(w * brush.pressure, 0.0, 1.0);
}

double GooKernelParameter(GooMode mode, int barValue) {
    const double v = barValue / 100.0;
    switch (mode) {
    case GooMode::Zoom:
        return 1.0 - v;
    case GooMode::Flower:
        // Bar 50 gives 9. A whole number makes sin(theta * p) agree on both sides of the jump of
        // atan2 from pi to -pi, so the petals show no seam.
        return Round(v * 16.0 + 1.0);
    case GooMode::Warp:
    case GooMode::Twirl:
        break;
    }
    return v;
}

Polar ApplyGooKernel(GooMode mode, int direction, double p, Polar q) {
    const bool out = direction == 0;
    switch (mode) {
    case GooMode::Warp:
        break;
    case GooMode::Zoom: {
        // The step is 0.1 at the rim for any p. At p 0.7 it shrinks to 0.03 at the centre; at p 0
        // it is 0.1 throughout.
        const double step = (1.0 - (1.0 - q.r) * p) * 0.1;
        q.r = out ? q.r - step : q.r + step;
        break;
    }
    case GooMode::Twirl:
        q.theta = out ? q.theta + p : q.theta - p;
        break;
    case GooMode::Flower: {
        double s = std::sin(q.theta * p);
        // Direction 1 keeps only the positive lobes of the sine; between them the radius collapses
        // to 0.
        if (!out && !(s > 0)) s = 0;
        q.r *= s;
        break;
    }
    }
    return q;
}

void BuildGooBrushMaps(std::array<VectorMap, 2>& maps, GooMode mode, double p,
                       const GooBrushSettings& brush) {
    // Both maps are written with the side of map 0, so map 1 must be as large.
    const int side = maps[0].width();
    // A side of 5 puts the pixels at -1, -0.5, 0, 0.5 and 1. The lower limit of 1 avoids a
    // division by 0 for a one-pixel brush.
    const double span = std::max(1, side - 1);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double u = x * 2.0 / span - 1.0;
            const double v = y * 2.0 / span - 1.0;
            const double w = GooBrushWeight(brush, u, v);
            if (mode == GooMode::Warp) {
                const int fw = Round(w * kFixedOne);
                maps[0].set(x, y, {fw, fw});
                maps[1].set(x, y, {});
                continue;
            }
            for (int d = 0; d < 2; ++d) {
                const Polar q = ApplyGooKernel(mode, d, p, {std::sqrt(u * u + v * v), std::atan2(v, u)});
                const double u2 = q.r * std::cos(q.theta), v2 = q.r * std::sin(q.theta);
                // Converts the moved point back to brush pixels and subtracts the start, so a
                // point the kernel leaves alone gives 0.
                const double dx = (u2 + 1.0) * span * 0.5 - x;
                const double dy = (v2 + 1.0) * span * 0.5 - y;
                maps[std::size_t(d)].set(
                    x, y,
                    {Round(double(float(dx * w)) * kFixedOne), Round(double(float(dy * w)) * kFixedOne)});
            }
        }
    }
}

} // namespace tv
