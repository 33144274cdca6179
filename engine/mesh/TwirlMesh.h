#pragma once
#include "engine/mesh/MeshSetup.h"

namespace tv {

// Twirling spiral (kind 2): draws the arms and rings into ResultBmp and fills the cell table;
// uses MeshX and MeshY as [step][arm].
void CreateTwirlMesh(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                     MeshGrids& grids);
// Steps per arm of the twirl on a board of side m with the given shift and radial divisor.
int TwirlSteps(int m, int shiftX, int shiftY, int divisor);

} // namespace tv
