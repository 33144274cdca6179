#pragma once
#include "engine/mesh/MeshSetup.h"

namespace tv {

// Pinch and blow (kind 0): fills the grid arrays for 1..N and the cell table; draws nothing.
void CreatePinchMesh(MeshTables& mesh, const MeshSettings& settings, Progress& display,
                     MeshGrids& grids);

} // namespace tv
