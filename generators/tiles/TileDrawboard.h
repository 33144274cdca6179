#pragma once
#include "core/state/TileState.h"

#include <array>

namespace tv {

class Progress;
class Random;

// The drawboard for p points per side: (inner + 16) pixels square, white, with a 9-pixel tick
// pointing outwards at every connection point (margin 8). Sets the connection points.
void PrepareTileDrawboard(TileState& tiles, int p, double dpiScale);

// The images of a board point: itself, the half turn, and the mirrors in the two diagonals.
std::array<QPoint, 4> TileStrokeImages(int width, int height, int x, int y);

// Records a point of the stroke (type 2, 4 or 8) and draws its lines from the last point's images
// when the stroke continues. Returns false, recording and drawing nothing, when the store is full.
bool DrawTileStroke(TileState& tiles, bool& strokeContinues, int type, int penWidth, int x, int y);

// The grid of the drawboard in light grey under the strokes, or taken away.
void DrawTileGrid(Bitmap32& board, int p, bool show);

// The side of the manual tile: at least tsuroSize, larger for a higher accuracy (1 to 10).
int ManualTileSize(int boardWidth, int tsuroSize, int accuracy);
// The recorded strokes replayed as a tile of that side less the drawboard's scaled margin: the
// drawboard's inner square scaled onto the whole tile, so strokes drawn to a side reach its edge.
Bitmap32 RenderManualTile(const TileState& tiles, int boardWidth, int tsuroSize, int accuracy);

// The manual board: columns x rows cells of the tile; with random rotations the tile turns on by a
// random quarter turn (or stays) from cell to cell.
Bitmap32 CreateManualTruchetBoard(const Bitmap32& tile, int columns, int rows, bool randomRotations,
                                  Random& random, Progress& progress);

// A picture to trace: thresholded (mean above 230 white, else black) into the drawboard inside its
// margin; returns the tile preview (nearest-neighbour, tsuroSize square).
Bitmap32 PlaceTileTracing(Bitmap32& board, const Bitmap32& picture, int tsuroSize);

} // namespace tv
