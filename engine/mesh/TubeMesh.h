#pragma once
#include "engine/mesh/MeshSetup.h"
#include "platform/graphics/Bitmap32.h"

namespace tv {

// Horizontal (kind 4) and vertical (kind 5) tube: fill the grid arrays for 1..N and the cell
// table in the frame of the cropped board; draw nothing.
void CreateHorTubeMesh(App& app, const MeshSettings& settings, const Progress& display, MeshGrids& grids);
void CreateVerTubeMesh(App& app, const MeshSettings& settings, const Progress& display, MeshGrids& grids);

// The tube warp of one coordinate q on the axis u with profile blend v and exponent e.
float TubeWarp(float q, float u, float v, float e);
// The brightness factor of one pixel of the tube shade: a from the boost, v the profile blend,
// s the depth; orientation 1 varies with x over wd, 2 with y over hd.
float TubeShadeFactor(float a, float v, float s, int wd, int hd, int x, int y, int orientation);
struct TubeShadeSettings {
    int kind = 4; // 4 shades along y, 5 along x
    int p1 = 0, p2 = 100, p3 = 30;
    int p1Span = 200;      // TrackBarP1 maximum - minimum
    bool meshOnly = false; // CBMeshOnly: no margin
};
// Shades the bitmap perpendicular to the tube axis, leaving a margin of RimWidth unless meshOnly.
void ApplyTubeShade(App& app, const TubeShadeSettings& settings, const Progress& display,
                    Bitmap32& bitmap);
// The same with the main window's controls, as the mesh stage and the renderer call it.
void ApplyTubeShade(App& app, Bitmap32& bitmap);

} // namespace tv
