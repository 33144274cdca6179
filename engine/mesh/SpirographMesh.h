#pragma once
#include "engine/mesh/MeshSetup.h"

namespace tv {

// Spirograph (kind 8): draws the rolling-circle curve into ResultBmp and has the cell table
// built from its enclosed regions.
void CreateSpirograph(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                      MeshGrids& grids);

// The rolling-circle parameters of a spirograph on a board of side `side`.
struct SpirographLayout {
    float bs = 0.0f, hs = 0.0f, outer = 0.0f, inner = 0.0f, offset = 0.0f, step = 0.0f;
    int n = 0; // the curve has n + 1 points
};
SpirographLayout SpirographLayoutOf(int side, const MeshSettings& settings);

} // namespace tv
