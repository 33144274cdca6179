/*
 * Turns one curve sample into a colour. Depending on the mode it comes from the distance to the
 * previous sample, the place on the canvas, the segment's index or chance. fx and fy measure the
 * distance from the canvas centre, 0 there and 1 at the edges, and weight the picker colours.
 */
#include "generators/pendulum/CurveColours.h"

#include "core/Numbers.h"
#include "core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

namespace {

// Wraps instead of clamping: 319 becomes 63.
int lowByte(double v) {
    return Round(v) & 255;
}
Color grey(int g) {
    return Color::fromRgb(g, g, g);
}

} // namespace

int ClampColorByte(int value) {
    return std::clamp(value, 0, 255);
}

Color CurveSegmentColour(const CurveColourInputs& in, CurvePoint s, CurvePoint last, int segmentStart,
                         Random& random) {
    // Drawn before the switch, so the random sequence also advances in modes that don't use them;
    // RandomColours draws three more.
    const int r0 = random(255), g0 = random(255), b0 = random(255);
    const double w = in.width > 0 ? in.width : 1, h = in.height > 0 ? in.height : 1;
    const double d = std::hypot(double(s.x) - last.x, double(s.y) - last.y);
    // On a canvas 800 wide x = 600 gives 0.5, and x = 900, outside it, gives 1.25.
    const double fx = 2.0 * std::fabs(s.x - w / 2.0) / w;
    const double fy = 2.0 * std::fabs(s.y - h / 2.0) / h;
    const int R1 = in.first.red(), G1 = in.first.green(), B1 = in.first.blue();
    const int R2 = in.second.red(), G2 = in.second.green(), B2 = in.second.blue();
    auto clamped = [](double v) { return ClampColorByte(Round(v)); };

    switch (CurveColourMode(in.mode)) {
    case CurveColourMode::RandomColours: {
        const int r = random(255), g = random(255), b = random(255);
        return Color::fromRgb(r, g, b);
    }
    case CurveColourMode::GrayEdges:
        // A distance of 2 gives grey 100; from 4.4 on it stays at 220.
        return grey(std::min(Round(50.0 * d), 220));
    case CurveColourMode::InverseGrayEdges:
        return grey(std::max(Round(255.0 - 25.0 * d), 0));
    case CurveColourMode::SinusGray:
        // Index 90 gives 255 and index 270 gives 0, with a period of 360 points.
        return grey(lowByte((std::sin(segmentStart * std::numbers::pi / 180.0) + 1.0) * 255.0 / 2.0));
    case CurveColourMode::RedYellowish:
        return Color::fromRgb(255, lowByte(255.0 * fx), lowByte(255.0 * fy));
    case CurveColourMode::BluePurplish:
        return Color::fromRgb(lowByte(255.0 * fx), lowByte(255.0 * fy), 255);
    case CurveColourMode::YellowLimish:
        return Color::fromRgb(lowByte(255.0 * fx), 255, lowByte(255.0 * fy));
    case CurveColourMode::PickerRgb:
        // The blue terms are weighted sums, not interpolations.
        return Color::fromRgb(clamped(R1 + fx * (R2 - R1)), clamped(G1 + fy * (G2 - G1)),
                              clamped(fx * B1 + fy * B2));
    case CurveColourMode::PickerGrb:
        return Color::fromRgb(clamped(R1 + fy * (R2 - R1)), clamped(G1 + fx * (G2 - G1)),
                              clamped(fy * B1 + fx * B2));
    case CurveColourMode::PickerBgr:
        return Color::fromRgb(clamped(fy * R1 + fx * R2), clamped(G2 + fx * (G1 - G2)),
                              clamped(B1 + fy * (B2 - B1)));
    // A mode outside the enum also ends here, with the three bytes drawn at the top.
    case CurveColourMode::ColoursFromPicture:
    default:
        return Color::fromRgb(r0, g0, b0);
    }
}

} // namespace tv
