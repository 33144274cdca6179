/*
 * Reads the paper, size, density and layout controls into ManualTileParams, tiles the stroke over
 * TileBmp and then shows and zooms the result.
 */
#include "engine/boards/ManualPatternControls.h"

#include "core/App.h"
#include "core/Tables.h"
#include "engine/boards/DrawingBoards.h"
#include "engine/boards/SegmentSink.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/ZoomToFit.h"

#include <algorithm>

namespace tv {

void CreateManualPattern(App& app) {
    const BoardState& boards = app.boards;
    if (boards.ManualBoardWidth <= 0 || boards.ManualBoardHeight <= 0) return;
    MainWindow& f = app.form1;
    const MeshTables& m = app.mesh;
    ManualTileParams p;
    // The tiled board is square, its side taken from the columns of the mesh alone.
    p.boardSize = m.GridCols * m.GridCellSize;
    if (p.boardSize <= 0) return;
    const PaperSize& paper = PaperSizes[std::size_t(std::clamp(f.PaperBox.itemIndex(), 0, 5))];
    const double s = p.boardSize;
    // The smaller ratio makes the whole manual board fit: S = 1000 with a 500 x 400 board gives
    // min(2, 2.5) = 2. A long side of 1240 and size 4 then give 0.5, so a higher slider means a
    // smaller motif.
    p.scale = paper.longSide / 1240.0 * std::min(s / boards.ManualBoardWidth, s / boards.ManualBoardHeight) /
              f.FreeSizeBar.position();
    p.density = f.FreeDensBar.position();
    p.layout = TileLayoutOf(f.FreeGeomBox.itemIndex());

    Bitmap32& tile = app.bitmaps.TileBmp;
    Canvas canvas = PrepareTileBoard(tile, p.boardSize);
    CanvasSink sink(canvas);
    TileManualStroke(p, boards.strokes, app.random, sink);
    Bitmap32ToView(tile, f.Viewer);
    ZoomToFit(app);
}

} // namespace tv
