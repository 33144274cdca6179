#pragma once
#include "engine/mesh/MeshSetup.h"
#include "platform/graphics/Bitmap32.h"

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

// Hexagons (kind 3): draws the honeycomb into ResultBmp and fills the cell table.
void CreateHexagonMesh(App& app, const MeshSettings& settings, const MeshDisplay& display, MeshGrids& grids);
// Horizontal (kind 4) and vertical (kind 5) tube: fill the grid arrays for 1..N and the cell
// table in the frame of the cropped board; draw nothing.
void CreateHorTubeMesh(App& app, const MeshSettings& settings, const MeshDisplay& display, MeshGrids& grids);
void CreateVerTubeMesh(App& app, const MeshSettings& settings, const MeshDisplay& display, MeshGrids& grids);
// Spheres (kind 6) and simple spheres (kind 7): draw the discs into ResultBmp, fill the cell
// table with centres and radii and show the coverage reached.
void CreateSpheres(App& app, const MeshSettings& settings, const MeshDisplay& display, MeshGrids& grids);
void CreateSimpleSpheres(App& app, const MeshSettings& settings, const MeshDisplay& display,
                         MeshGrids& grids);
// Spirograph (kind 8): draws the rolling-circle curve into ResultBmp and has the cell table
// built from its enclosed regions. The second form reads the main window's controls (the kind
// selection calls it).
void CreateSpirograph(App& app, const MeshSettings& settings, const MeshDisplay& display, MeshGrids& grids);
void CreateSpirograph(App& app);

// The sizes of a hexagon build on a board of width w.
struct HexagonLayout {
    int s = 0;      // half a hexagon's width
    int h = 0;      // row spacing
    int rows = 0;   // lattice rows (even)
    int cols = 0;   // lattice columns
    int jitter = 0; // J: points move by -J..J-1
    int points() const { return rows * cols; }
};
HexagonLayout HexagonLayoutOf(int w, int p1, int p2, int p3);
// Hexagons that the two passes build from a lattice of rows x cols points.
int HexagonCount(int rows, int cols);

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
void ApplyTubeShade(App& app, const TubeShadeSettings& settings, const MeshDisplay& display,
                    Bitmap32& bitmap);
// The same with the main window's controls, as the mesh stage and the renderer call it.
void ApplyTubeShade(App& app, Bitmap32& bitmap);

// The sizes of a sphere build on a bw x bh board.
struct SphereLayout {
    int rMin = 0;
    float maxHits = 0.0f; // kind 6
    int attempts = 0;
    float spread = 0.0f;
    float probes = 0.0f;  // kind 6: probe points per ring are Round(probes + 4)
    float density = 0.0f; // kind 7: A
};
SphereLayout SphereLayoutOf(int bw, int bh, int gridCellSize, int p1, int p2, int p3, int p4);
SphereLayout SimpleSphereLayoutOf(int bw, int bh, int p1, int p2, int p3);

// The rolling-circle parameters of a spirograph on a board of side `side`.
struct SpirographLayout {
    float bs = 0.0f, hs = 0.0f, outer = 0.0f, inner = 0.0f, offset = 0.0f, step = 0.0f;
    int n = 0; // the curve has n + 1 points
};
SpirographLayout SpirographLayoutOf(int side, const MeshSettings& settings);

} // namespace tv
