/*
 * Turns a source picture into a brick plan. The palette gives the shades, the picture becomes a
 * grid of colour indices whose cells are counted per colour, and all of it goes to either the LEGO
 * or the Ministeck builder. Two helpers work out the grid height and a size estimate.
 */
#include "generators/bricks/MakeBrickPlan.h"

#include "core/Numbers.h"

#include <algorithm>

namespace tv {

int BrickGridHeight(int gridWidth, int gridCols, int gridRows) {
    // Without a mosaic grid the plan is square.
    if (gridCols <= 0 || gridRows <= 0) return std::max(1, gridWidth);
    // A plan 60 wide for a mosaic of 40 columns and 30 rows gets 30 / 40 * 60 = 45 rows.
    return std::max(1, Round(double(gridRows) / gridCols * gridWidth));
}

double BrickEstimatedMB(int brickSize, int horSize, int gridCols, int gridRows) {
    const double side = double(brickSize) * horSize;
    const double aspect = gridCols > 0 && gridRows > 0 ? double(gridRows) / gridCols : 1.0;
    // With 24 pixel bricks, 60 across and a square grid, side is 1440 and the result about 6.1.
    return side * (side * aspect / 1000 / 1024) * 3;
}

BrickPlanOutput MakeBrickPlan(const Bitmap32& source, const BrickLibrary& lib, const Bitmap32& stud,
                              const BrickPlanParams& params, Random& random, Progress& progress,
                              const bool& abort) {
    BrickPlanOutput out;
    out.shades = ComputeBrickShades(lib.PaletteRGB, params.depth, params.shade);
    ColourGridParams gp;
    gp.gridWidth = params.gridWidth;
    gp.gridHeight = params.gridHeight;
    gp.dither = params.dither;
    gp.checked = params.checked;
    out.grid = BuildColourGrid(source, lib, gp, progress, &out.colourGrid);
    const std::vector<int> counts = CountGridColours(out.grid, lib.ColourCount());
    if (params.lego) {
        LegoParams lp;
        lp.cellSize = params.cellSize;
        lp.studs = params.studs;
        lp.checked = params.checked;
        out.result =
            BuildLegoPlan(out.grid, lib, out.shades, counts, lp, stud, progress, abort, &out.coverageMap);
    } else {
        MinisteckParams mp;
        mp.cellSize = params.cellSize;
        mp.fewerSingles = params.fewerSingles;
        mp.lShapes = params.lShapes;
        // This branch leaves coverageMap as constructed; only the LEGO builder is handed it.
        out.result = BuildMinisteckPlan(out.grid, lib, out.shades, counts, mp, random, progress, abort);
    }
    return out;
}

} // namespace tv
