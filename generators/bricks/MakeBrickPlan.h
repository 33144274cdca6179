#pragma once
#include "generators/bricks/BrickColourGrid.h"
#include "generators/bricks/LegoPlan.h"
#include "generators/bricks/MinisteckPlan.h"

#include <vector>

namespace tv {

// Everything a brick plan reads from the bricks panel and the mosaic grid.
struct BrickPlanParams {
    bool lego = true;   // kind 17; kind 18 otherwise
    int gridWidth = 60; // HorSize
    int gridHeight = 60;
    int cellSize = 24; // BrickSize
    int depth = 5;     // DepthSpin
    int shade = 5;     // ShadeEdit
    bool dither = false;
    bool studs = true;
    bool fewerSingles = true;
    bool lShapes = true;
    std::vector<bool> checked; // per colour of the list
};

// Bricks down for a grid of gridWidth across with the mosaic grid's aspect (at least 1).
int BrickGridHeight(int gridWidth, int gridCols, int gridRows);
// The size estimate of the panel, in MB (a result of 3 bytes per pixel).
double BrickEstimatedMB(int brickSize, int horSize, int gridCols, int gridRows);

struct BrickPlanOutput {
    BrickPlanResult result;
    ColourIndexGrid grid;
    Bitmap32 colourGrid;
    Bitmap32 coverageMap;
    std::vector<BrickShades> shades;
};
// The whole plan from a picture: shades, colour grid, counts, the plan of the kind.
BrickPlanOutput MakeBrickPlan(const Bitmap32& source, const BrickLibrary& lib, const Bitmap32& stud,
                              const BrickPlanParams& params, Random& random, Progress& progress,
                              const bool& abort);

} // namespace tv
