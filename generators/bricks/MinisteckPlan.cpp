/*
 * Lays bricks of random types over the free cells of one colour, fills what is left with singles,
 * and can then join singles into larger pieces. The placing steps ask the BrickLayer which cells
 * are free, mark them covered there and hand each brick to the BrickPainter. The joining steps
 * look only at the painter's plan, so they have to run after the singles are down. LayBrickPlan is
 * given this sequence as the step that lays a colour.
 */
#include "generators/bricks/MinisteckPlan.h"

#include <algorithm>

namespace tv {

namespace {

bool isSingle(const BrickPlan& plan, int x, int y) {
    const BrickCell& c = plan.at(x, y);
    return c.width == 1 && c.height == 1;
}

// The types a row may take: not the L-shape, both sizes at least 1, and (on the last row) one
// cell thick.
std::vector<int> candidateTypes(const BrickLibrary& lib, bool lastRow) {
    // Sizes below 1 must stay out: PlaceRandomBricks advances by the sizes it draws, and a step of
    // 0 would keep its loops from ending.
    std::vector<int> out;
    for (int t = 0; t < lib.BrickTypeCount(); ++t) {
        const BrickLibrary::TypeSize s = lib.BrickTypes[std::size_t(t)];
        if (t == lib.LShapeTypeIndex || s.first < 1 || s.second < 1) continue;
        if (lastRow && s.first != 1) continue;
        out.push_back(t);
    }
    return out;
}

} // namespace

void PlaceRandomBricks(BrickLayer& layer, BrickPainter& painter, Random& random) {
    const BrickLibrary& lib = painter.lib;
    const int colour = layer.colour();
    const std::vector<int> anyRow = candidateTypes(lib, false);
    const std::vector<int> lastRow = candidateTypes(lib, true);
    // p is the pass number and also the first column, so each pass meets the remaining free cells
    // at another offset.
    for (int p = 0; p < 4; ++p) {
        layer.setTurned(p % 2 == 1);
        // Read after setTurned, since a quarter turn exchanges the two sides.
        const int W = layer.width(), H = layer.height();
        int r = 0;
        while (r < H) {
            const std::vector<int>& types = r == H - 1 ? lastRow : anyRow;
            if (types.empty()) break; // nothing can be laid on this row, nor below it
            int a = 1;
            int x = p;
            while (x < W) {
                const int t = types[std::size_t(random(int(types.size())))];
                a = lib.BrickTypes[std::size_t(t)].first;
                const int b = lib.BrickTypes[std::size_t(t)].second;
                // Type sizes are rows by columns (a by b), while the layer takes width before
                // height, hence b, a. A type that cannot be laid is not drawn again: its width is
                // skipped all the same.
                if (x + b <= W && lib.availability(t, colour) > 0 && layer.fits(x, r, b, a)) {
                    layer.coverBlock(x, r, b, a);
                    // The layer works in turned coordinates here, but the painter needs the
                    // brick's place on the upright plan.
                    const BrickLayer::Rect at = layer.unturned(x, r, b, a);
                    painter.place(at.x, at.y, at.w, at.h, colour);
                }
                x += b;
            }
            // The step is the height of the last type drawn, laid or not. If that type is 2 high,
            // row 0 is followed by row 2, and free cells in between wait for a later pass or the
            // singles. When p is past the width nothing is drawn and a is still 1.
            r += a;
        }
    }
    layer.setTurned(false);
}

void FillWithSingles(BrickLayer& layer, BrickPainter& painter) {
    const BrickLibrary& lib = painter.lib;
    // With the grid upright, x and y can go to the painter unconverted.
    layer.setTurned(false);
    for (int t = 0; t < lib.BrickTypeCount(); ++t) {
        const BrickLibrary::TypeSize s = lib.BrickTypes[std::size_t(t)];
        if (t == lib.LShapeTypeIndex || s.first != 1 || s.second != 1) continue;
        // A colour without an available single keeps its remaining free cells empty.
        if (lib.availability(t, layer.colour()) <= 0) continue;
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x)
                if (layer.isFree(x, y)) {
                    layer.cover(x, y);
                    painter.place(x, y, 1, 1, layer.colour());
                }
    }
}

void FormLShapes(BrickPainter& painter) {
    BrickPlan& plan = painter.plan;
    const int C = painter.cellSize;
    // The base stays one cell inside the border on all sides, which leaves room for partners next
    // to it.
    for (int x = 1; x <= plan.width - 2; ++x) {
        for (int y = 1; y <= plan.height - 2; ++y) {
            for (int k = 1; k <= 4; ++k) {
                // Tested again for each k, because an L formed in the previous turn has given the
                // base a width of -2 and it may not be used twice.
                if (!isSingle(plan, x, y)) break;
                const int colour = plan.at(x, y).colour;
                const std::array<CellOffset, 2> partners = LShapePartners(k);
                bool match = true;
                for (const CellOffset& o : partners)
                    match = match && isSingle(plan, x + o.dx, y + o.dy) &&
                            plan.at(x + o.dx, y + o.dy).colour == colour;
                if (!match) continue;
                DrawLShape(painter.result, x * C, y * C, C, C, painter.lib.PaletteRGB[std::size_t(colour)],
                           painter.shades[std::size_t(colour)], k);
                plan.at(x, y) = {colour, -2, k};
                for (const CellOffset& o : partners) {
                    // A partner records which side of the base it lies on: above 5, below 6, left
                    // 7, right 8. The base itself records k, from 1 to 4.
                    const int side = o.dy < 0 ? 5 : o.dy > 0 ? 6 : o.dx < 0 ? 7 : 8;
                    plan.at(x + o.dx, y + o.dy) = {colour, -2, side};
                }
            }
        }
    }
}

void MergeSinglesAcross(BrickPainter& painter) {
    BrickPlan& plan = painter.plan;
    for (int x = 1; x <= plan.width - 2; ++x)
        for (int y = 1; y <= plan.height - 1; ++y) {
            if (!isSingle(plan, x, y) || !isSingle(plan, x + 1, y)) continue;
            const int colour = plan.at(x, y).colour;
            if (plan.at(x + 1, y).colour != colour) continue;
            painter.redraw(x, y, 2, 1, colour);
            // The brick is recorded at its left cell alone; the right cell goes back to a default
            // record.
            plan.at(x + 1, y) = {};
            plan.at(x, y) = {colour, 2, 1};
        }
}

void MergeSinglesDown(BrickPainter& painter) {
    BrickPlan& plan = painter.plan;
    for (int x = 1; x <= plan.width - 1; ++x)
        for (int y = 1; y <= plan.height - 2; ++y) {
            if (!isSingle(plan, x, y) || !isSingle(plan, x, y + 1)) continue;
            const int colour = plan.at(x, y).colour;
            if (plan.at(x, y + 1).colour != colour) continue;
            painter.redraw(x, y, 1, 2, colour);
            plan.at(x, y + 1) = {};
            plan.at(x, y) = {colour, 1, 2};
        }
}

BrickPlanResult BuildMinisteckPlan(const ColourIndexGrid& grid, const BrickLibrary& lib,
                                   const std::vector<BrickShades>& shades, const std::vector<int>& counts,
                                   const MinisteckParams& params, Random& random,
                                   Progress& progress, const bool& abort) {
    // The order matters: L-shapes and merges accept only recorded singles, so the fill comes
    // first, and L-shapes get their choice of singles before the merges use them up in pairs.
    auto layColour = [&](BrickLayer& layer, BrickPainter& painter) {
        PlaceRandomBricks(layer, painter, random);
        if (params.fewerSingles) PlaceRandomBricks(layer, painter, random);
        FillWithSingles(layer, painter);
        if (params.lShapes) FormLShapes(painter);
        if (params.fewerSingles) {
            MergeSinglesAcross(painter);
            MergeSinglesDown(painter);
        }
        progress.pumpNow();
    };
    return LayBrickPlan(grid, lib, shades, counts, params.cellSize, BrickStyle::Ministeck, progress, abort,
                        layColour, [](BrickPainter&) {});
}

} // namespace tv
