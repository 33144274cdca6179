#pragma once
#include "core/state/BricksState.h"
#include "engine/progress/ProgramProgress.h"
#include "generators/bricks/BrickColourGrid.h"
#include "generators/bricks/BrickDrawing.h"
#include "generators/bricks/BrickLayer.h"
#include "generators/bricks/MinisteckPlan.h"

#include <vector>

namespace tv {

struct LegoParams {
    int cellSize = 24;
    bool studs = true;         // "Draw 3D studs"
    std::vector<bool> checked; // the colours the uncovered cells may take
};

// The colour's brick types (0-based), ordered by availability per stud with the program's Shell
// sort: the largest bricks first.
std::vector<int> OrderBrickTypes(const BrickLibrary& lib, int colour);

// Lays bricks of a rows by b columns in a running bond (every second row shifted by half a
// brick), in two sweeps from rows 0 and 2; with both orientations a second pass on the grid
// turned a quarter.
void PlaceBricksOfType(BrickLayer& layer, BrickPainter& painter, int a, int b, bool bothOrientations);
// The colour's free cells as 1 x 1 bricks.
void FillColourWithSingles(BrickLayer& layer, BrickPainter& painter);
// Opaque white for every cell a recorded brick covers, opaque black elsewhere.
Bitmap32 BuildCoverageMap(const BrickPlan& plan);
// Every cell no brick covers gets a 1 x 1 brick of the colour nearest to the mean of the cell
// and its neighbours, among the checked colours (all when none is). Nothing without a 1 x 1
// type.
void CorrectUncoveredCells(const ColourIndexGrid& grid, const Bitmap32& coverage,
                           const std::vector<bool>& checked, BrickPainter& painter);

// The LEGO plan of the colour grid, colour by colour (colours without cells, and all that remain
// once abort is set, are skipped), the gaps filled, the studs drawn when asked. stud is the stud
// picture.
BrickPlanResult BuildLegoPlan(const ColourIndexGrid& grid, const BrickLibrary& lib,
                              const std::vector<BrickShades>& shades, const std::vector<int>& counts,
                              const LegoParams& params, const Bitmap32& stud, Progress& progress,
                              const bool& abort, Bitmap32* coverageMap = nullptr);

} // namespace tv
