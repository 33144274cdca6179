#pragma once
#include "platform/graphics/Bitmap32.h"

#include <functional>

namespace tv {

class Progress;

// Draws a tile into every cell of `board`, column by column from the left and each column from the
// top, at (column x cellWidth, row x cellHeight): `pick` gives the cell's tile and makes the cell's
// random draws, so they come in that order. The gauge follows the columns and pending messages run
// after each, so a board of many thousand tiles leaves the window answering.
void FillTileBoard(Bitmap32& board, int columns, int rows, int cellWidth, int cellHeight,
                   const std::function<Bitmap32()>& pick, Progress& progress);

} // namespace tv
