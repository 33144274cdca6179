#pragma once
#include "engine/mesh/MeshSetup.h"

namespace tv {

// Circular (kind 1): draws rings of cells into ResultBmp and fills the cell table.
void CreateCircularMesh(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                        MeshGrids& grids);
// Rings of the circular mesh beyond the centre (the last ring index).
int CircularRingCount(int w, int shiftX, int shiftY, float ringWidth);

} // namespace tv
