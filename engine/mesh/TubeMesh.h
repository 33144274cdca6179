#pragma once
#include "engine/mesh/MeshSetup.h"
#include "platform/graphics/Bitmap32.h"

namespace tv {

// Horizontal (kind 4) and vertical (kind 5) tube: fill the grid arrays for 1..N and the cell
// table in the frame of the cropped board; draw nothing.
void CreateHorTubeMesh(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                       MeshGrids& grids);
void CreateVerTubeMesh(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                       MeshGrids& grids);

// The tube warp of one coordinate q on the axis u with profile blend v and exponent e.
float TubeWarp(float q, float u, float v, float e);
// The brightness factor of one pixel of the tube shade: a from the boost, v the profile blend,
// s the depth; orientation 1 varies with x over wd, 2 with y over hd.
float TubeShadeFactor(float a, float v, float s, int wd, int hd, int x, int y, int orientation);
// Shades the bitmap perpendicular to the tube axis, leaving a margin of the white rim's width unless
// meshOnly.
void ApplyTubeShade(int rimWidth, const TubeShadeSettings& settings, Progress& display,
                    Bitmap32& bitmap);

} // namespace tv
