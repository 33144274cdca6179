#pragma once
#include "engine/progress/Progress.h"
#include "platform/graphics/Bitmap32.h"

#include <QString>
#include <vector>

namespace tv {

// The repeat period of a line of grey values (red bytes of a grey picture): for each shift from
// max(1, n div 20) to n - margin, the share of pixels that match the pixel `shift` before them
// (|a - b| < tolerance, so tolerance 0 finds no period), counted up to n - margin and divided by
// n - shift. The first best shift wins. 0 when no shift scores above 0 or the best is not below n.
struct PeriodSearch {
    int scope = 95;    // 0..100: the margin left out at the end is (0.2 - scope / 500) of the line
    int tolerance = 5; // 0..10
};
// Each new best shift goes to the progress read-out; messages run after every shift. The search
// reports through a Progress of its own.
int FindRepeatPeriod(const std::vector<int>& line, const PeriodSearch& search, Progress progress = {});

// Pictures smaller than this a side are not searched.
inline constexpr int kMinExtractSide = 20;

// Row 1 and column `column` of a picture as grey values (red bytes).
std::vector<int> PictureRow(const Bitmap32& grey, int row);
std::vector<int> PictureColumn(const Bitmap32& grey, int column);

// A full pattern from one tile: optionally grey with more contrast, optionally as outlines that
// run on over the tile's edges, `amount` tiles across and as many down as give the source's
// aspect, then fitted to the grid keeping its aspect: resampled to cover the grid and cut,
// centred, to it.
struct FullPatternParams {
    bool grey = true;
    bool autoCorrect = true;
    bool outlines = false;
    int amount = 8;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int gridCols = 0;
    int gridRows = 0;
    int cellSize = 20;
};
// Tiles across and down before fitting.
struct TileCount {
    int across = 0;
    int down = 0;
};
TileCount FullPatternTiles(int tileWidth, int tileHeight, const FullPatternParams& p);
// The tile's outlines: dark edges on white, seen across the tile's borders.
Bitmap32 TileOutlines(const Bitmap32& tile);
Bitmap32 BuildFullPattern(const Bitmap32& tile, const FullPatternParams& p);

} // namespace tv
