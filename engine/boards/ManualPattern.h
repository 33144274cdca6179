#pragma once
#include <QPoint>

namespace tv {

class Random;
class SegmentSink;
class StrokeStores;

// The four layouts of a tiled motif ("Square", "Brick", "Random square", "Random brick").
enum class TileLayout { Square = 0, Brick = 1, RandomSquare = 2, RandomBrick = 3 };
TileLayout TileLayoutOf(int itemIndex);
inline bool IsBrick(TileLayout l) {
    return l == TileLayout::Brick || l == TileLayout::RandomBrick;
}
inline bool IsRandom(TileLayout l) {
    return l == TileLayout::RandomSquare || l == TileLayout::RandomBrick;
}

// One mouse position on the manual board of side B, where the tile is the guide square from
// 0.2 B to 0.8 B. `last` is the previous board point and `continues` whether the line goes on.
struct ManualPoint {
    QPoint board; // where it is drawn on the board (moved back into the tile when seamless)
    QPoint tile;  // its place in the tile, 0..B
    bool joined;  // a line from the previous point reaches it
};
ManualPoint MapManualPoint(QPoint mouse, int b, bool seamless, QPoint last, bool continues);

// The manual stroke tiled over an S x S board: n = density div 3 grid steps a side, positions
// -2..n+4 both ways, point 1 of each copy on the grid node, the scale f applied to the stroke.
struct ManualTileParams {
    int boardSize = 0; // S
    double scale = 0;  // f
    int density = 25;  // FreeDensBar
    TileLayout layout = TileLayout::Square;
};
void TileManualStroke(const ManualTileParams& p, const StrokeStores& strokes, Random& random,
                      SegmentSink& sink);

} // namespace tv
