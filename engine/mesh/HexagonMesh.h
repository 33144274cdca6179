#pragma once
#include "engine/mesh/MeshSetup.h"

namespace tv {

// Hexagons (kind 3): draws the honeycomb into ResultBmp and fills the cell table.
void CreateHexagonMesh(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                       MeshGrids& grids);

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

} // namespace tv
