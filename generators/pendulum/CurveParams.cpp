/*
 * Helper arithmetic for the curve computations: bounds, last point index and damping rate.
 */
#include "generators/pendulum/CurveParams.h"
#include "core/Numbers.h"

#include <algorithm>

namespace tv {

void CurveBounds::include(CurvePoint p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
}

// Amount 1000 at q = 2 gives 2000, then 666 x 3 = 1998.
int CurveLastIndexFor(int amount, float q) {
    return (Round(double(q) * amount) / 3) * 3;
}

float DampingFactor(int damping) {
    return damping < 0 ? float(damping) / 75000.0f : float(damping) / 25000.0f;
}

} // namespace tv
