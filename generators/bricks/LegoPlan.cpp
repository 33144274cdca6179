/*
 * Lays a LEGO plan colour by colour and then closes the gaps. For each colour, BuildLegoPlan takes
 * the brick types in the order of OrderBrickTypes, lets PlaceBricksOfType cover free cells of that
 * colour, and fills the rest with 1 x 1 bricks if the colour has them. Once all colours are laid,
 * the finished plan is turned into a coverage map, and cells still open there get a single brick
 * in a nearby colour. The layer remembers what is covered within one colour, while the plan and
 * the picture gather the bricks of all colours.
 */
#include "generators/bricks/LegoPlan.h"

#include "core/Numbers.h"
#include "core/ShellSortPairs.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// A negative colour asks whether the library has a 1 x 1 type at all, whatever its availability.
bool hasSingleType(const BrickLibrary& lib, int colour) {
    for (int t = 0; t < lib.BrickTypeCount(); ++t) {
        const BrickLibrary::TypeSize s = lib.BrickTypes[std::size_t(t)];
        if (s.first == 1 && s.second == 1 && (colour < 0 || lib.availability(t, colour) > 0)) return true;
    }
    return false;
}

constexpr Pixel32 kCovered(0xFFFFFFFFu);
constexpr Pixel32 kUncovered(0xFF000000u);

} // namespace

// Returns every type index, including types the colour lacks. The key is availability x 100 /
// area: at availability 10 a 2 x 4 brick gets 125 and a 1 x 1 brick 1000, so among equally
// available types a larger brick has the smaller key. Slot 0 of both arrays is unused, as the
// entries run from 1 to n.
std::vector<int> OrderBrickTypes(const BrickLibrary& lib, int colour) {
    const int n = lib.BrickTypeCount();
    std::vector<int> keys(std::size_t(n) + 1, 0), order(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        const BrickLibrary::TypeSize s = lib.BrickTypes[std::size_t(i - 1)];
        const double area = double(s.first) * s.second;
        keys[std::size_t(i)] = area > 0 ? Round(lib.availability(i - 1, colour) * 100.0 / area) : 0;
        order[std::size_t(i)] = i;
    }
    ShellSortPairs(keys, order, n);
    std::vector<int> out;
    out.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i)
        out.push_back(order[std::size_t(i)] - 1);
    return out;
}

// Lays bricks b cells wide and a rows high, then the same on the turned layer, which gives upright
// bricks. Each sweep moves down a rows at a time and shifts every other course by b / 2, so that
// joints do not line up: for 2 x 4 bricks the courses at rows 0, 2 and 4 start at columns 0, 2 and
// 0. The second sweep starts at row 2 without a shift and tries places the first one stepped over.
void PlaceBricksOfType(BrickLayer& layer, BrickPainter& painter, int a, int b, bool bothOrientations) {
    if (a < 1 || b < 1) return;
    const int passes = bothOrientations ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        layer.setTurned(pass == 1);
        const int W = layer.width(), H = layer.height();
        for (const int start : {0, 2}) {
            int s = 0;
            int r = start;
            do {
                for (int x = s; x < W; x += b) {
                    // The loop body runs before its row test, so r can already lie below a very
                    // low grid; fits refuses such a block before any cell is read.
                    if (x + b > W || !layer.fits(x, r, b, a)) continue;
                    layer.coverBlock(x, r, b, a);
                    // The layer is covered in its current reading, but the painter needs the real
                    // grid. In a grid 10 cells high, a turned block at x = 3, r = 2, 4 wide and 2
                    // high lies at column 2, row 10 - 3 - 4 = 3, and is 2 wide and 4 high.
                    const BrickLayer::Rect at = layer.unturned(x, r, b, a);
                    painter.place(at.x, at.y, at.w, at.h, layer.colour());
                }
                r += a;
                s = s == 0 ? b / 2 : 0;
            } while (r + 1 < H);
        }
    }
    // The layer is used again for the next type, so it must not stay turned.
    layer.setTurned(false);
}

void FillColourWithSingles(BrickLayer& layer, BrickPainter& painter) {
    layer.setTurned(false);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (layer.isFree(x, y)) {
                layer.cover(x, y);
                painter.place(x, y, 1, 1, layer.colour());
            }
}

// A brick is recorded only at its top-left cell, so the map spreads it over its width and height,
// cut off at the plan's edge. Entries with a size below 1 start no brick and are skipped.
Bitmap32 BuildCoverageMap(const BrickPlan& plan) {
    Bitmap32 map(std::max(1, plan.width), std::max(1, plan.height), kUncovered);
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x) {
            const BrickCell& c = plan.at(x, y);
            if (c.width < 1 || c.height < 1) continue;
            for (int yy = y; yy < std::min(plan.height, y + c.height); ++yy)
                for (int xx = x; xx < std::min(plan.width, x + c.width); ++xx)
                    map.setPixel(xx, yy, kCovered);
        }
    return map;
}

// Gives each uncovered cell the candidate colour nearest to the average of the cell and its
// neighbours. The average is taken from the colour grid, not from the bricks laid, so an earlier
// repair does not influence a later one. Without any 1 x 1 type the cells stay open.
void CorrectUncoveredCells(const ColourIndexGrid& grid, const Bitmap32& coverage,
                           const std::vector<bool>& checked, BrickPainter& painter) {
    const BrickLibrary& lib = painter.lib;
    if (!hasSingleType(lib, -1) || lib.ColourCount() == 0) return;
    std::vector<int> candidates;
    for (int k = 0; k < lib.ColourCount(); ++k)
        if (k < int(checked.size()) && checked[std::size_t(k)]) candidates.push_back(k);
    // With no colour checked the whole palette competes, so values[1] below has an entry.
    if (candidates.empty())
        for (int k = 0; k < lib.ColourCount(); ++k)
            candidates.push_back(k);
    const int n = int(candidates.size());
    std::vector<int> keys(std::size_t(n) + 1), values(std::size_t(n) + 1);
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            if (coverage.contains(x, y) && coverage.pixel(x, y) == kCovered) continue;
            double r = 0, g = 0, b = 0;
            int count = 0;
            // The 3 x 3 block is clipped to the grid, hence the counted divisor: a corner cell of
            // a larger grid averages 4 cells, an inner one 9.
            for (int yy = std::max(0, y - 1); yy <= std::min(grid.height - 1, y + 1); ++yy)
                for (int xx = std::max(0, x - 1); xx <= std::min(grid.width - 1, x + 1); ++xx) {
                    const Color c = lib.PaletteRGB[std::size_t(grid.at(xx, yy))];
                    r += c.red(), g += c.green(), b += c.blue();
                    ++count;
                }
            r /= count, g /= count, b /= count;
            for (int i = 0; i < n; ++i) {
                const Color c = lib.PaletteRGB[std::size_t(candidates[std::size_t(i)])];
                // The distance is the sum of the channel differences: an average of (100, 100,
                // 100) against (90, 100, 120) gives 10 + 0 + 20 = 30.
                keys[std::size_t(i) + 1] =
                    Round(std::abs(r - c.red()) + std::abs(g - c.green()) + std::abs(b - c.blue()));
                // Filled again for every cell, because the sort has reordered both arrays.
                values[std::size_t(i) + 1] = candidates[std::size_t(i)];
            }
            ShellSortPairs(keys, values, n);
            painter.place(x, y, 1, 1, values[1]);
        }
}

BrickPlanResult BuildLegoPlan(const ColourIndexGrid& grid, const BrickLibrary& lib,
                              const std::vector<BrickShades>& shades, const std::vector<int>& counts,
                              const LegoParams& params, const Bitmap32& stud, Progress& progress,
                              const bool& abort, Bitmap32* coverageMap) {
    auto layColour = [&](BrickLayer& layer, BrickPainter& painter) {
        const int c = layer.colour();
        for (const int t : OrderBrickTypes(lib, c)) {
            const BrickLibrary::TypeSize s = lib.BrickTypes[std::size_t(t)];
            // Types the colour lacks are not laid; the gaps are filled at the end.
            if (s.first < 1 || s.second < 1 || lib.availability(t, c) <= 0) continue;
            PlaceBricksOfType(layer, painter, s.first, s.second, true);
            // An abort raised here takes effect at the next colour, since the types of the current
            // one are laid without testing it.
            progress.pumpNow();
        }
        // Must follow the larger types, or it would take the cells they need.
        if (hasSingleType(lib, c)) FillColourWithSingles(layer, painter);
    };
    // Also runs after an abort, so cells of colours that were skipped are treated as uncovered.
    // The map handed out is made before the repair and thus still shows which cells needed it.
    // Studs come last because DrawBrick would paint over them.
    auto finish = [&](BrickPainter& painter) {
        const Bitmap32 coverage = BuildCoverageMap(painter.plan);
        CorrectUncoveredCells(grid, coverage, params.checked, painter);
        if (params.studs) DrawStuds(painter.result, stud, grid.width, grid.height, params.cellSize);
        if (coverageMap) *coverageMap = coverage;
    };
    return LayBrickPlan(grid, lib, shades, counts, params.cellSize, BrickStyle::Lego, progress, abort, layColour,
                        finish);
}

} // namespace tv
