#pragma once
#include "core/state/PendulumState.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace tv {

// The parameters of a harmonograph curve, as the pendulum panel holds them.
struct HarmonographParams {
    int width = 0; // canvas size in pixels
    int height = 0;
    int multiplier = 1;           // canvas scale against the view (EnlargeMultiplier)
    bool noInterpolation = false; // "Do not interpolate points": point count and time step stay
    int amount = 1000;
    int densityDivisor = 10; // D: Min + Max - position of the density slider
    int zoomPercent = 90;
    int panXPercent = 0; // both in percent of the canvas width
    int panYPercent = 0;
    std::array<bool, 4> active{true, true, true, true};
    std::array<int, 4> amplitude{100, 100, 50, 50};
    std::array<int, 4> frequency{4, 4, 2, 2};
    std::array<int, 4> phase{0, 0, 0, 0}; // tenths of a radian
    std::array<int, 4> damping{0, 0, 3, 3};
    int offset = 0;     // the curve starts 3 x offset time steps late
    int penAngle = 0;   // degrees: mixing of the pen pendulums
    int paperAngle = 0; // mixing of the paper pendulums
    int paperTurn = 0;  // the paper turns 10 x this many degrees over the curve
    int rotation = 0;   // of the whole drawing, degrees
};

// The parameters of a pantograph curve.
struct PantographParams {
    int width = 0;
    int height = 0;
    int multiplier = 1;
    bool noInterpolation = false;
    int amount = 1000;
    int zoomPercent = 90;
    int panXPercent = 0;
    int panYPercent = 0;
    std::array<int, 4> radius{40, 40, 50, 100}; // inner left, inner right, outer left, outer right
    int diskDistance = 50;
    int rodLength = 150;
    int diskSpeed = 10;   // degrees per step of the left disk
    int speedOffset = 10; // the right disk turns (1 + offset / 50) times as fast
    int paperSpeed = 0;
    int offset = 0;
    int rotation = 0;
};

inline constexpr float kCurveDegree = float(std::numbers::pi / 180.0);

inline bool IsFinitePoint(CurvePoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The bounds of a curve's points.
struct CurveBounds {
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    void include(CurvePoint p);
};

// A computed curve: its points as drawn, the bounds before recentring (raw) and after.
struct CurveResult {
    std::vector<CurvePoint> points; // N + 1 points, N a multiple of 3
    CurveBounds raw;
    CurveBounds drawn;
    bool ok = true; // false: a point came out not finite
};

// N for an amount at a scale: (Round(Q x amount) div 3) x 3.
int CurveLastIndexFor(int amount, float q);
// The damping factor per time unit: a negative damping grows the swing, three times slower.
float DampingFactor(int damping);

CurveResult ComputeHarmonograph(const HarmonographParams& p);

// The pantograph's linkage: the larger pin circle, the disk spacing and the rod term.
struct PantographGeometry {
    int m = 0;
    int spacing = 0;
    int rod = 0;
};
PantographGeometry PantographGeometryOf(const PantographParams& p);
// The pen position of step i before recentring (in canvas pixels at the multiplier).
CurvePoint PantographRawPoint(const PantographParams& p, int i, int lastIndex);
CurveResult ComputePantograph(const PantographParams& p);

} // namespace tv
