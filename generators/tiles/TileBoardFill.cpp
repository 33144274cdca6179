/*
 * Fills a board with pictures column by column, top to bottom within each, calling pick once per
 * cell in that order.
 */
#include "generators/tiles/TileBoardFill.h"

#include "engine/progress/Progress.h"
#include "platform/graphics/canvas/Canvas.h"

namespace tv {

void FillTileBoard(Bitmap32& board, int columns, int rows, int cellWidth, int cellHeight,
                   const std::function<Bitmap32()>& pick, Progress& progress) {
    const bool quiet = progress.quiet();
    if (!quiet) progress.showGauge(columns);
    progress.beginWork(1);
    Canvas canvas = board.canvas();
    for (int col = 0; col < columns; ++col) {
        for (int row = 0; row < rows; ++row)
            canvas.draw(col * cellWidth, row * cellHeight, pick());
        // The gauge counts finished columns, so it reaches its full value after the last one.
        if (!quiet) progress.setGauge(col + 1);
        progress.pump();
    }
    if (!quiet) progress.hideGauge();
}

} // namespace tv
