/*
 * Computes a harmonograph drawing as the sum of four damped sine swings, two for the pen and two
 * for the paper. A first pass mixes the swings, turns the result and collects the raw bounds. A
 * second pass needs those complete bounds to recentre, zoom and pan each point, and it gathers the
 * drawn bounds on the way.
 */
#include "core/Numbers.h"
#include "generators/pendulum/CurveParams.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

CurveResult ComputeHarmonograph(const HarmonographParams& p) {
    CurveResult r;
    // A larger q gives more points with smaller time steps, so the curve covers about the same
    // time span at every scale.
    const float q = p.noInterpolation ? 1.0f : float(p.multiplier);
    // At least 3, which leaves one whole cubic segment and keeps the division by n below from
    // being by zero.
    const int n = std::max(3, CurveLastIndexFor(p.amount, q));
    const int divisor = std::max(1, p.densityDivisor);
    const float zoom = float(p.zoomPercent) / 100.0f;
    const float w = float(p.width), h = float(p.height);
    const float aspect = p.width > 0 ? h / w : 1.0f;
    const float panX = float(p.panXPercent) / 100.0f * w;
    const float panY = float(p.panYPercent) / 100.0f * w;
    const float cx = w / 2.0f, cy = h / 2.0f;
    const int start = 3 * p.offset;
    const float a1 = float(p.penAngle) * kCurveDegree, a2 = float(p.paperAngle) * kCurveDegree;
    const float a3 = float(p.paperTurn) * kCurveDegree, theta = float(p.rotation) * kCurveDegree;
    const float cosA1 = std::cos(a1), sinA1 = std::sin(a1), cosA2 = std::cos(a2), sinA2 = std::sin(a2);
    const float cosT = std::cos(theta), sinT = std::sin(theta);

    std::array<float, 4> amplitude{}, rate{}, phase{}, damp{};
    for (int k = 0; k < 4; ++k) {
        amplitude[k] = p.active[k] ? float(p.multiplier * p.amplitude[k]) : 0.0f;
        // Frequency 4 with divisor 10 gives 0.2 radians per time unit; a larger divisor slows all
        // four swings.
        rate[k] = float(p.frequency[k]) / 2.0f / float(divisor);
        phase[k] = float(p.phase[k]) / 10.0f;
        damp[k] = DampingFactor(p.damping[k]);
    }

    r.points.resize(std::size_t(n) + 1);
    // The bounds start at the canvas centre, so the centre always counts as part of the raw
    // extent.
    r.raw = {cx, cx, cy, cy};
    for (int i = 0; i <= n; ++i) {
        const float t = float(i + start) / q;
        std::array<float, 4> s{};
        // Damping 3 is 0.00012 per time unit, so at t = 1000 the swing is down to about 0.89 of
        // its amplitude.
        for (int k = 0; k < 4; ++k)
            if (p.active[k]) s[k] = amplitude[k] * std::sin(rate[k] * t + phase[k]) * std::exp(-damp[k] * t);
        // Both terms are added in both rows: a mixing, not a rotation.
        const float x12 = s[0] * cosA1 + s[1] * sinA1, y12 = s[0] * sinA1 + s[1] * cosA1;
        const float x34 = s[2] * cosA2 + s[3] * sinA2, y34 = s[2] * sinA2 + s[3] * cosA2;
        // A paperTurn of 9 reaches 90 degrees at the last point.
        const float phi = float(i) / float(n) * a3 * 10.0f;
        const float cphi = std::cos(phi), sphi = std::sin(phi);
        const float xs = aspect * (x12 + x34), ys = aspect * (y12 + y34);
        const float xr = xs * cphi + ys * sphi, yr = xs * sphi + ys * cphi;
        // Unlike the mixings above this is a true rotation, about the canvas centre. It comes
        // before the bounds are taken, so the recentring works on the rotated curve.
        const CurvePoint point{cx + xr * cosT - yr * sinT, cy + xr * sinT + yr * cosT};
        if (!IsFinitePoint(point)) r.ok = false;
        r.points[std::size_t(i)] = point;
        r.raw.include(point);
    }
    const float midX = (r.raw.maxX + r.raw.minX) / 2.0f, midY = (r.raw.maxY + r.raw.minY) / 2.0f;
    r.drawn = {};
    bool first = true;
    for (CurvePoint& pt : r.points) {
        pt = {cx + panX + zoom * (pt.x - midX), cy + panY + zoom * (pt.y - midY)};
        // The first point replaces the zero bounds, which would otherwise pull the canvas origin
        // into the extent.
        if (first) r.drawn = {pt.x, pt.x, pt.y, pt.y}, first = false;
        r.drawn.include(pt);
    }
    return r;
}

} // namespace tv
