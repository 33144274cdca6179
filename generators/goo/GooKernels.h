#pragma once
#include "core/state/GooState.h"
#include "platform/graphics/vectormap/VectorMap.h"

#include <array>

namespace tv {

// Weight of the round brush at (u, v) in normalised brush coordinates (-1 to 1, 0 at the
// centre): 0 at distance 1 and beyond, at most 1. Pressure scales it; Pinch (-1 to 1) makes the
// profile flat-topped (below 0) or peaked (above 0); Feather widens the soft edge.
double GooBrushWeight(const GooBrushSettings& brush, double u, double v);

// The kernel parameter of a mode from its bar value 0..100.
double GooKernelParameter(GooMode mode, int barValue);

struct Polar {
    double r = 0;
    double theta = 0;
};
// The mode's kernel for direction 0 (Left / Out) or 1 (Right / In); Warp changes nothing.
Polar ApplyGooKernel(GooMode mode, int direction, double p, Polar point);

// Rebuilds both brush maps (their common side is the brush size): Warp puts the weight in map 0
// (both components); the other modes put into map d the displacement of the kernel of
// direction d, scaled by the weight.
void BuildGooBrushMaps(std::array<VectorMap, 2>& maps, GooMode mode, double p, const GooBrushSettings& brush);

} // namespace tv
