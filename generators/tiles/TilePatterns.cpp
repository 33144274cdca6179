#include "generators/tiles/TilePatterns.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "engine/pictures/BitmapCopies.h"
#include "generators/tiles/CubistLines.h"
#include "generators/tiles/TruchetBoards.h"
#include "generators/tiles/TsuroTiles.h"

namespace tv {

namespace {

// The sliders and the board size from the controls; the board is the paper's width at the
// picture's aspect (nothing without a picture).
CubistParams readCubistParams(const App& app) {
    const MainWindow& f = app.form1;
    CubistParams p;
    p.width = app.mesh.GridCols * app.mesh.GridCellSize;
    const Bitmap32& src = app.bitmaps.SourceBmp;
    p.height = src.width() > 0 ? Round(double(p.width) * src.height() / src.width()) : 0;
    p.randomness = f.CubeRandBar.position();
    p.density = f.CubeDensBar.position();
    p.boost = f.CubeBoostBar.position();
    p.gridDistance = f.CubeSizeBar.position();
    return p;
}

void randomBoard(App& app, TruchetStyle style, int p, int columns, int rows, int size) {
    const Bitmap32 tile = MakeRandomTruchetTile(style, p, size, app.random);
    Bitmap32ToView(tile, app.form1.TruchetTile32);
    app.bitmaps.TileBmp =
        AssembleTruchetBoard(tile, columns, rows, app.form1.CBRandomRot.checked(), app.random);
}

} // namespace

TileBoardMakers RealTileBoardMakers(App& app) {
    TileBoardMakers m;
    m.tsuro = [&app](int size, int columns, int rows) {
        CreateTsuroBoard(app.bitmaps.TileBmp, size, columns, rows, app.form1.CBRandomRot.checked(),
                         app.random);
    };
    m.mixed = [&app](int p, int c, int r, int s) { randomBoard(app, TruchetStyle::Mixed, p, c, r, s); };
    m.lines = [&app](int p, int c, int r, int s) { randomBoard(app, TruchetStyle::Lines, p, c, r, s); };
    m.semiLine = [&app](int p, int c, int r, int s) { randomBoard(app, TruchetStyle::SemiLine, p, c, r, s); };
    m.cubistRect = [&app](int) { DrawCubistRect(app.bitmaps.TileBmp, readCubistParams(app), app.random); };
    m.cubistTriangle = [&app](int) {
        DrawCubistTriangle(app.bitmaps.TileBmp, readCubistParams(app), app.random);
    };
    return m;
}

int TruchetRows(const App& app) {
    const Bitmap32& src = app.bitmaps.SourceBmp;
    if (src.width() <= 0) return 0;
    return Round(double(src.height()) / src.width() * app.form1.TsuroAmountBar.position());
}

void CreateTruchetPattern(App& app, const TileBoardMakers& makers) {
    const MainWindow& f = app.form1;
    const int rows = TruchetRows(app);
    if (rows <= 0) return;
    const int columns = f.TsuroAmountBar.position(), size = f.TsuroSizeBar.position();
    const int points = f.TruchetLines.value();
    if (f.RBTruchet2.checked() && makers.tsuro) makers.tsuro(size, columns, rows);
    if (f.RBTruchet3.checked()) {
        if (f.RBMixedTr.checked() && makers.mixed) makers.mixed(points, columns, rows, size);
        if (f.RBLinesTr.checked() && makers.lines) makers.lines(points, columns, rows, size);
    }
    if (f.RBTruchet4.checked() && makers.semiLine) makers.semiLine(points, columns, rows, size);
}

void CreateCubistPattern(App& app, const TileBoardMakers& makers) {
    const MainWindow& f = app.form1;
    if (f.RBCubistRect.checked() && makers.cubistRect) makers.cubistRect(app.mesh.GridCellSize);
    if (f.RBCubistTri.checked() && makers.cubistTriangle) makers.cubistTriangle(app.mesh.GridCellSize);
}

} // namespace tv
