/*
 * Traces a pen carried by two disks that turn in opposite directions. PantographGeometryOf derives
 * the fixed lengths, PantographRawPoint finds the pen position for one index, and
 * ComputePantograph collects these positions and fits them to the canvas. The linkage is worked
 * out in unscaled units and multiplied up only at the end of each raw point. Fitting needs the
 * bounds of the whole curve, so it runs as a second pass.
 */
#include "core/Numbers.h"
#include "generators/pendulum/CurveParams.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

PantographGeometry PantographGeometryOf(const PantographParams& p) {
    const int r1 = p.radius[0], r2 = p.radius[1], r3 = p.radius[2], r4 = p.radius[3];
    PantographGeometry g;
    // Radii 40, 40, 50 and 100 give pin circles of 90 and 140, so m is 140. With a disk distance
    // of 50 the spacing is 280, and a rod length of 150 gives a rod term of 310.
    g.m = r1 + r3 > r2 + r4 ? r1 + r3 : r2 + r4;
    g.spacing = r1 + r3 + r2 + r4 + p.diskDistance;
    g.rod = p.rodLength + 2 * (r1 + r2);
    return g;
}

CurvePoint PantographRawPoint(const PantographParams& p, int i, int lastIndex) {
    const float q = p.noInterpolation ? 1.0f : float(p.multiplier);
    const PantographGeometry g = PantographGeometryOf(p);
    const float s1 = q * float(p.diskSpeed);
    const float s2 = s1 * (float(p.speedOffset) / 50.0f + 1.0f);
    const float s3 = q * float(p.paperSpeed);
    const float m = float(g.m);
    const float t = float(i + 3 * p.offset) / q;
    // q cancels out between speed and time, so one index step turns the left disk by diskSpeed
    // degrees at any scale. With diskSpeed 10 and speedOffset 10 the right disk turns 12 degrees
    // the other way.
    const float a1 = s1 * t * kCurveDegree, a2 = -s2 * t * kCurveDegree;
    const float inner1 = float(p.radius[0]), inner2 = float(p.radius[1]);
    const float outer1 = float(p.radius[2]), outer2 = float(p.radius[3]);
    const float x1 = inner1 * std::sin(a1) + outer1 * std::sin(a1) + m;
    const float y1 = inner1 * std::cos(a1) + outer1 * std::cos(a1) + m;
    const float x2 = inner2 * std::sin(a2) + outer2 * std::sin(a2) + m + float(g.spacing);
    const float y2 = inner2 * std::cos(a2) + outer2 * std::cos(a2) + m;
    // The direction from the left pin to the right one. The pen sits at right angles to it, the
    // rod term away from the midpoint between the pins; at phi = 0 that is straight along +y.
    const float phi = std::atan2(y2 - y1, x2 - x1);
    const float rod = float(g.rod);
    const float px = (x1 + x2) / 2.0f - rod * std::sin(phi);
    const float py = (y1 + y2) / 2.0f + rod * std::cos(phi);
    // q cancels here too: paperSpeed 20 reaches 1 radian at the last index. The max guards the
    // division when a caller passes a lastIndex of 0.
    const float psi = float(i) / float(std::max(1, lastIndex)) / q * s3 / 20.0f;
    const float cpsi = std::cos(psi), spsi = std::sin(psi);
    const float x = px * cpsi + py * spsi, y = px * spsi + py * cpsi; // not a rotation
    return {float(p.multiplier) * x, float(p.multiplier) * y};
}

CurveResult ComputePantograph(const PantographParams& p) {
    CurveResult r;
    const float q = p.noInterpolation ? 1.0f : float(p.multiplier);
    const int n = std::max(3, CurveLastIndexFor(p.amount, q));
    const float w = float(p.width), h = float(p.height);
    const float cx = w / 2.0f + float(p.panXPercent) / 100.0f * w;
    const float cy = h / 2.0f + float(p.panYPercent) / 100.0f * w;
    const float zoom = float(p.zoomPercent) / 100.0f;
    const float theta = float(p.rotation) * kCurveDegree;
    const float cosT = std::cos(theta), sinT = std::sin(theta);

    r.points.resize(std::size_t(n) + 1);
    // The bounds start from the canvas, not from the curve: a curve lying wholly on one side of
    // the canvas is recentred with the canvas edge as its bound there.
    r.raw = {w, 0.0f, h, 0.0f};
    for (int i = 0; i <= n; ++i) {
        const CurvePoint point = PantographRawPoint(p, i, n);
        if (!IsFinitePoint(point)) {
            // Leaves before the second pass: the remaining points are not computed and drawn is
            // not filled, so a caller has to check ok before using either.
            r.ok = false;
            return r;
        }
        r.points[std::size_t(i)] = point;
        r.raw.include(point);
    }
    const float midX = (r.raw.maxX + r.raw.minX) / 2.0f, midY = (r.raw.maxY + r.raw.minY) / 2.0f;
    bool first = true;
    for (CurvePoint& pt : r.points) {
        // Zoom and rotation both work about the middle of the raw bounds, which then lands on the
        // canvas centre shifted by the pan. The bounds here were taken before the rotation.
        const float x = zoom * (pt.x - midX), y = zoom * (pt.y - midY);
        pt = {cx + x * cosT - y * sinT, cy + x * sinT + y * cosT};
        if (!IsFinitePoint(pt)) r.ok = false;
        if (first) r.drawn = {pt.x, pt.x, pt.y, pt.y}, first = false;
        r.drawn.include(pt);
    }
    return r;
}

} // namespace tv
