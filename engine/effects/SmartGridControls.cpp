#include "engine/effects/SmartGridControls.h"

#include "core/App.h"
#include "engine/mesh/ParameterSnapshot.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/progress/ProgramProgress.h"

#include <algorithm>

namespace tv {

SmartGridParams ReadSmartGridParams(const App& app) {
    const MainWindow& f = app.form1;
    SmartGridParams p;
    p.cellSize = f.CellSizeBar.position();
    p.levels = f.NestBar.position();
    p.amount = f.AmountBar.position();
    p.accuracy = f.AccuBar.position();
    p.lineWidth = f.LineSpin.value();
    p.showGrid = f.GridShow.checked();
    p.gridColor = f.GridShape.selected();
    return p;
}

namespace {

SmartGridSizes CurrentSizes(const MeshTables& mesh, const SmartGridParams& params) {
    return smartGridSizes(mesh.GridCols * mesh.GridCellSize, mesh.GridRows * mesh.GridCellSize, params.levels,
                          params.amount);
}

// The grid-sized source, made once per picture and size for the wire frame and the render
// (callers hold a shared copy: the kept one may be replaced while they run).
const Bitmap32& keptGridSource(const Bitmap32& source, EffectsState& effects, const SmartGridSizes& sizes) {
    return effects.fitted.get(source, sizes.gridWidth, sizes.gridHeight, EffectsState::SmartGridSource,
                              [&] { return smartGridSource(source, sizes); });
}

} // namespace

namespace {

// The ideal zoom for the view's picture is noted for later fits; the view keeps its zoom.
void noteFitZoom(App& app) {
    const ui::ImageView& view = app.form1.Viewer;
    if (!view.isEmpty() && view.width() > 0 && view.height() > 0)
        app.engine.FitZoom = float(std::min(double(view.width()) / view.picture().width(),
                                            double(view.height()) / view.picture().height()) *
                                   100);
}

// Chooses the squares for the current picture and controls; the parameter snapshot is taken on
// every way out.
SmartGridSizes markSquares(App& app, const SmartGridParams& params, Progress& progress) {
    struct SnapshotOnExit {
        App& app;
        ~SnapshotOnExit() { SaveParameterSnapshot(app); }
    } snapshot{app};
    const SmartGridSizes sizes = CurrentSizes(app.mesh, params);
    const Bitmap32 grid = keptGridSource(app.bitmaps.SourceBmp, app.effects, sizes);
    const Bitmap32 test = smartTestPicture(grid, sizes);
    app.effects.SmartThreshold = smartThreshold(params.accuracy);
    markSmartCells(test, params, sizes, app.effects.smartCells, progress);
    return sizes;
}

} // namespace

void CreateSmartGrid(App& app) {
    const SmartGridParams params = ReadSmartGridParams(app);
    Progress progress = ProgramProgress(app);
    const SmartGridSizes sizes = markSquares(app, params, progress);
    const Bitmap32 wire = drawSmartWireFrame(sizes, app.effects.smartCells, params.lineWidth, progress);
    // Black and white squares over every pixel; the new picture repaints the view.
    OpaqueBitmap32ToView(wire, app.form1.Viewer);
    noteFitZoom(app);
}

void MarkSmartGrid(App& app) {
    Progress progress = ProgramProgress(app);
    markSquares(app, ReadSmartGridParams(app), progress);
    progress.setGauge(0);
}

void RenderSmartGrid(App& app) {
    const SmartGridParams params = ReadSmartGridParams(app);
    const SmartGridSizes sizes = CurrentSizes(app.mesh, params);
    const Bitmap32 grid = keptGridSource(app.bitmaps.SourceBmp, app.effects, sizes);
    app.bitmaps.ResultBmp = paintSmartGrid(grid, sizes, app.effects.smartCells, params);
    // Squares of opaque colours over every pixel; the new picture repaints the view.
    OpaqueBitmap32ToView(app.bitmaps.ResultBmp, app.form1.Viewer);
    noteFitZoom(app);
}

} // namespace tv
