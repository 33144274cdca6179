/*
 * Turns the state of the Truchet and Cubist panels into plain settings and runs the board
 * generators on them. The Read functions only gather values; the Create functions hand these with
 * the program's random source to the generators, and the boards end up in TileBmp. For the Truchet
 * boards the memory figures go along, and a non-empty refusal text means that nothing was drawn,
 * so it is tested before the result is used.
 */
#include "generators/tiles/TileControls.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/progress/ProgramProgress.h"

namespace tv {

namespace {

TruchetBoardKind truchetBoardKind(const MainWindow& f) {
    if (f.RBTruchet2.checked()) return TruchetBoardKind::Tsuro;
    if (f.RBTruchet3.checked())
        return f.RBMixedTr.checked()   ? TruchetBoardKind::Mixed
               : f.RBLinesTr.checked() ? TruchetBoardKind::Lines
                                       : TruchetBoardKind::None;
    if (f.RBTruchet4.checked()) return TruchetBoardKind::SemiLine;
    if (f.RBTruchet1.checked()) return TruchetBoardKind::Manual;
    return TruchetBoardKind::None;
}

// Both pictures' bytes count as reusable, but TileBoardRefusal credits them only up to the need
// less 4 bytes a pixel, since the old board is still held while the new one is drawn.
BoardMemory boardMemory(const App& app) {
    const WorkBitmaps& b = app.bitmaps;
    return {app.service.availableMemory(), std::uint64_t(b.TileBmp.image().sizeInBytes()) +
                                               std::uint64_t(b.ResultBmp.image().sizeInBytes())};
}

void refuseBoard(App& app, const QString& why) {
    app.form1.Dump.append(why);
    app.dialogs.warning(why);
}

} // namespace

TruchetSettings ReadTruchetSettings(const App& app) {
    const MainWindow& f = app.form1;
    TruchetSettings s;
    s.kind = truchetBoardKind(f);
    s.points = f.TruchetLines.value();
    s.tileSize = f.TsuroSizeBar.position();
    s.columns = f.TsuroAmountBar.position();
    const Bitmap32& src = app.bitmaps.SourceBmp;
    s.rows = TruchetRows(src.width(), src.height(), s.columns);
    s.randomRotations = f.CBRandomRot.checked();
    s.accuracy = f.RedrawSpin.value();
    return s;
}

CubistSettings ReadCubistSettings(const App& app) {
    const MainWindow& f = app.form1;
    CubistSettings s;
    s.variant = f.RBCubistRect.checked()  ? CubistVariant::Rectangular
                : f.RBCubistTri.checked() ? CubistVariant::Triangular
                                          : CubistVariant::None;
    CubistParams& p = s.lines;
    p.width = app.mesh.GridCols * app.mesh.GridCellSize;
    const Bitmap32& src = app.bitmaps.SourceBmp;
    // A grid 800 wide with a 400 x 300 picture gives 600. The product is taken in double, so it
    // cannot overflow an int.
    p.height = src.width() > 0 ? Round(double(p.width) * src.height() / src.width()) : 0;
    p.randomness = f.CubeRandBar.position();
    p.density = f.CubeDensBar.position();
    p.boost = f.CubeBoostBar.position();
    p.gridDistance = f.CubeSizeBar.position();
    return s;
}

bool CreateTruchetPattern(App& app) {
    Progress progress = ProgramProgress(app);
    QString refusal;
    const Bitmap32 tile = DrawTruchetBoard(ReadTruchetSettings(app), app.bitmaps.TileBmp, app.random,
                                           progress, boardMemory(app), &refusal);
    if (!refusal.isEmpty()) {
        refuseBoard(app, refusal);
        return false;
    }
    // An empty tile without a refusal means the Tsuro board or nothing drawn; the preview then
    // keeps its last tile.
    if (!tile.isEmpty()) Bitmap32ToView(tile, app.form1.TruchetTile32);
    return true;
}

bool CreateManualTruchetPattern(App& app) {
    Progress progress = ProgramProgress(app);
    QString refusal;
    Bitmap32 board = MakeManualTruchetBoard(ReadTruchetSettings(app), app.tiles, app.random, progress,
                                            boardMemory(app), &refusal);
    if (!refusal.isEmpty()) {
        refuseBoard(app, refusal);
        return false;
    }
    // Moved in only after the refusal check: a refused call returns an empty bitmap, which would
    // wipe the previous board.
    app.bitmaps.TileBmp = std::move(board);
    return true;
}

void CreateCubistPattern(App& app) {
    DrawCubistBoard(ReadCubistSettings(app), app.bitmaps.TileBmp, app.random);
}

} // namespace tv
