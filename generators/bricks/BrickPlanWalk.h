#pragma once
#include "engine/progress/Progress.h"
#include "generators/bricks/BrickLayer.h"

#include <algorithm>
#include <vector>

namespace tv {

// A laid plan: the picture of the bricks and which brick covers each cell.
struct BrickPlanResult {
    Bitmap32 picture;
    BrickPlan plan;
};

// How both brick plans are laid: the plan and the picture take the grid's size, a painter draws
// into them, and each colour with cells in the picture is laid on its own layer by
// layColour(layer, painter) (none once aborted), the gauge on the colour; finish(painter) then
// works on the whole plan.
template <class LayColour, class Finish>
BrickPlanResult LayBrickPlan(const ColourIndexGrid& grid, const BrickLibrary& lib,
                             const std::vector<BrickShades>& shades, const std::vector<int>& counts, int cellSize,
                             BrickStyle style, Progress& progress, const bool& abort,
                             LayColour&& layColour, Finish&& finish) {
    BrickPlanResult out;
    out.plan.reset(grid.width, grid.height);
    out.picture = Bitmap32(cellSize * grid.width, cellSize * grid.height);
    BrickPainter painter{out.picture, out.plan, lib, shades, cellSize, style};
    progress.setGaugeMax(std::max(0, lib.ColourCount() - 1));
    for (int c = 0; c < lib.ColourCount(); ++c) {
        progress.setGauge(c);
        if (abort || c >= int(counts.size()) || counts[std::size_t(c)] == 0) continue;
        BrickLayer layer(grid, c);
        layColour(layer, painter);
    }
    finish(painter);
    progress.setGauge(0);
    return out;
}

} // namespace tv
