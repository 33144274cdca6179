#pragma once
#include "engine/MeshSetup.h"

namespace tv {

// Pinch and blow (kind 0): fills the grid arrays for 1..N and the cell table; draws nothing.
void CreatePinchMesh(App& app, const MeshSettings& settings, const MeshDisplay& display, MeshGrids& grids);
// Circular (kind 1): draws rings of cells into ResultBmp and fills the cell table.
void CreateCircularMesh(App& app, const MeshSettings& settings, const MeshDisplay& display, MeshGrids& grids);
// Twirling spiral (kind 2): draws the arms and rings into ResultBmp and fills the cell table;
// uses MeshX and MeshY as [step][arm].
void CreateTwirlMesh(App& app, const MeshSettings& settings, const MeshDisplay& display, MeshGrids& grids);

// Steps per arm of the twirl on a board of side m with the given shift and radial divisor.
int TwirlSteps(int m, int shiftX, int shiftY, int divisor);
// Rings of the circular mesh beyond the centre (the last ring index).
int CircularRingCount(int w, int shiftX, int shiftY, float ringWidth);

} // namespace tv
