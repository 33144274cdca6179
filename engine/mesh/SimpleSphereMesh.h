#pragma once
#include "engine/mesh/MeshSetup.h"

namespace tv {

// Simple spheres (kind 7): draws the discs into ResultBmp, fills the cell table with centres and
// radii and shows the coverage reached.
void CreateSimpleSpheres(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                         MeshGrids& grids);

} // namespace tv
