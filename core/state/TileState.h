#pragma once
#include "platform/graphics/Bitmap32.h"

#include <QPoint>
#include <array>
#include <vector>

namespace tv {

// One recorded point of the tile drawboard: its symmetry type (2, 4 or 8), position in board
// pixels, and whether a line joins it to the point before.
struct TileStrokePoint {
    int type = 2;
    int x = 0;
    int y = 0;
    bool joined = false;
};

// The tile drawboard of the manual Truchet tiles and its stroke store.
struct TileState {
    static constexpr int kMaxStrokePoints = 25'000;
    std::vector<TileStrokePoint> TileStrokes; // only "Erase" empties it
    bool TilePenDown = false;
    std::array<QPoint, 4> TileLastPoints{};
    std::vector<QPoint> TileConnectionPoints;
    int TilePointSpacing = 0;
    Bitmap32 Board; // the drawboard's picture (ticks, grid, strokes, a tile to trace)
};

} // namespace tv
