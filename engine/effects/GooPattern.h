#pragma once
#include "engine/progress/Progress.h"
#include "platform/graphics/Bitmap32.h"
#include "platform/graphics/vectormap/VectorMap.h"

namespace tv {

class Random;

// The tile grid of the goo pattern on a W x H picture with n divisions (tiles per row, fewer on a
// landscape picture): as many rows as columns, tiles of the picture's aspect.
struct GooPatternLayout {
    int columns = 1; // n, at least 1
    int rows = 1;    // m
    int tileWidth = 1;
    int tileHeight = 1;
    int jitterX = 0;
    int jitterY = 0;
};
GooPatternLayout GooPatternLayoutOf(int width, int height, int divisions, int randomness);

inline constexpr int kGooPatternTile = 144; // the edge every tile is warped at

// The picture cut into tiles, each warped at 144 x 144 through the top-left 144 x 144 part of the
// distortion map (vectors unscaled) and put back; tiles are taken
// column by column, each from the picture as it stands (with jitter they overlap). The result is
// the picture's own pixels when it is handed over (no copy of the whole picture).
Bitmap32 MakeGooPattern(Bitmap32 picture, const VectorMap& distortion, const GooPatternLayout& layout,
                        Random& random, Progress& progress);

} // namespace tv
