#pragma once
#include "platform/graphics/Bitmap32.h"

#include <QPoint>
#include <vector>

namespace tv {

class Progress;
class Random;

struct TileSpacingResult {
    int spacing = 0; // s, the distance between neighbouring connection points
    int inner = 0;   // the inner size of the tile
};
// p points per side on a side of about `length`: s = length div 3 and 3s + 1 for p = 2, else
// s = length div (p - 1) and (p - 1) s + 1.
TileSpacingResult TileSpacing(int p, int length);

// The connection points clockwise from the top-left, with a margin m: L = 10 entries for p = 2 and
// 4p - 2 otherwise, of which 1 to L - 2 are points (entries 0 and L - 1 are not used).
std::vector<QPoint> SetTileConnectionPoints(int p, int inner, int margin, int spacing);

// Pairs the connection points 1..count at random; partner[i] is i's partner, 0 while unpaired.
// At most 251 rounds; points still unpaired then get no curve.
std::vector<int> PairConnectionPoints(int count, Random& random);

// A line that includes its end point (the canvas leaves the end pixel out otherwise).
void DrawConnectionLine(Bitmap32& bitmap, int x1, int y1, int x2, int y2);

enum class TruchetStyle { Mixed, Lines, SemiLine };

// One random tile of p connection points per side and about tileSize pixels (a x a, the margin
// cut away).
Bitmap32 MakeRandomTruchetTile(TruchetStyle style, int p, int tileSize, Random& random);

// The board: columns x rows cells of the tile, each turned by a random quarter turn when
// randomRotations, else unturned.
Bitmap32 AssembleTruchetBoard(const Bitmap32& tile, int columns, int rows, bool randomRotations,
                              Random& random, Progress& progress);

} // namespace tv
