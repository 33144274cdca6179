#pragma once
#include "core/Random.h"
#include "core/state/BricksState.h"
#include "engine/progress/ProgramProgress.h"
#include "generators/bricks/BrickColourGrid.h"
#include "generators/bricks/BrickDrawing.h"
#include "generators/bricks/BrickLayer.h"
#include "generators/bricks/BrickPlanWalk.h"

#include <vector>

namespace tv {

struct MinisteckParams {
    int cellSize = 24;
    bool fewerSingles = true; // "Minimize 1x1 bricks": a second random run and the merges
    bool lShapes = true;      // "Use L-shapes"
};

// Four passes of random placement (the second and fourth on the grid turned a quarter): every
// row from column p, a random type at a time, the block laid where all its cells are free.
// The last row takes only types one cell thick; types a colour lacks are not laid.
void PlaceRandomBricks(BrickLayer& layer, BrickPainter& painter, Random& random);
// The colour's free cells as single bricks.
void FillWithSingles(BrickLayer& layer, BrickPainter& painter);
// Three single cells of one colour around an inner base cell become an L piece.
void FormLShapes(BrickPainter& painter);
// Two neighbouring singles of one colour become one 2 x 1 (across) or 1 x 2 (down) brick.
void MergeSinglesAcross(BrickPainter& painter);
void MergeSinglesDown(BrickPainter& painter);

// The Ministeck plan of the colour grid, colour by colour (colours without cells, and all that
// remain once abort is set, are skipped). The result is cellSize pixels per cell.
BrickPlanResult BuildMinisteckPlan(const ColourIndexGrid& grid, const BrickLibrary& lib,
                                   const std::vector<BrickShades>& shades, const std::vector<int>& counts,
                                   const MinisteckParams& params, Random& random,
                                   Progress& progress, const bool& abort);

} // namespace tv
