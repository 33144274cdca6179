/*
 * Runs one brick plan from the panel settings to the picture on screen. The settings are first
 * copied into BrickPlanParams, then checked for a usable colour and for size, and only then is the
 * program state touched. MakeBrickPlan does the work on those copied settings, and its shades,
 * grids, plan and picture are moved into app.bricks and app.bitmaps. The view is then zoomed to
 * fit.
 */
#include "generators/bricks/CreateBrickPatterns.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "core/PatternKinds.h"
#include "engine/progress/ProgramProgress.h"
#include "engine/pictures/BitmapCopies.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tv {

// Cell size and grid width are raised to at least 1, so later products and divisions by them do
// not meet a zero.
BrickPlanParams ReadBrickPlanParams(const App& app) {
    const MainWindow& f = app.form1;
    BrickPlanParams p;
    p.lego = app.shell.PatternKind == KindIndex(Kind::LegoBricks);
    p.cellSize = std::max(1, f.BrickSize.value());
    p.gridWidth = std::max(1, f.HorSize.position());
    p.gridHeight = BrickGridHeight(p.gridWidth, app.mesh.GridCols, app.mesh.GridRows);
    p.depth = f.DepthSpin.value();
    p.shade = f.ShadeEdit.value();
    p.dither = f.CBColorDither.checked();
    p.studs = f.CB3D.checked();
    p.fewerSingles = f.CBMIni1x1.checked();
    p.lShapes = f.CBMiniLshap.checked();
    // Sized by the library, not by the list on screen, so that checked[k] belongs to palette
    // colour k.
    p.checked.resize(std::size_t(app.bricks.library.ColourCount()));
    for (int k = 0; k < int(p.checked.size()); ++k)
        p.checked[std::size_t(k)] = f.ColorsList.checked(k);
    return p;
}

void CreateBrickPatterns(App& app) {
    MainWindow& f = app.form1;
    BricksState& bs = app.bricks;
    if (bs.PlanRunning || app.bitmaps.SourceBmp.isEmpty()) return;
    const BrickPlanParams params = ReadBrickPlanParams(app);
    if (std::none_of(params.checked.begin(), params.checked.end(), [](bool on) { return on; })) {
        app.dialogs.warning(
            QStringLiteral("No colour is checked in the colour list. Check at least one colour "
                           "to build a brick plan."));
        return;
    }
    // The result, its stud layer and the view's copy: about 12 bytes per result pixel.
    const std::uint64_t pixels = std::uint64_t(params.gridWidth) * std::uint64_t(params.cellSize) *
                                 std::uint64_t(params.gridHeight) * std::uint64_t(params.cellSize);
    const std::uint64_t need = pixels * 12;
    const std::uint64_t available = app.service.availableMemory();
    // The factors are widened to 64 bits before they are multiplied, so a huge request is refused
    // here instead of wrapping round. A 100 x 80 grid with cells of 20 pixels makes 2000 x 1600 =
    // 3,200,000 pixels and needs 38,400,000 bytes, shown as 36 MB. An available value of 0 skips
    // the memory comparison, but the pixel limit still holds.
    if (pixels > std::uint64_t(INT32_MAX) / 4 || (available > 0 && need > available)) {
        app.dialogs.warning(
            QStringLiteral("Not enough memory for this brick plan: it needs about %1 MB and %2 MB are "
                           "available. Choose fewer bricks across or a smaller brick size.")
                .arg(need >> 20)
                .arg(available >> 20));
        return;
    }

    // Undoes the running state on every way out, exceptions included. Without it PlanRunning could
    // stay set, and each later call would return at the first test.
    struct RunningGuard {
        App& app;
        ~RunningGuard() {
            app.bricks.PlanRunning = false;
            app.form1.GaugeBar.setVisible(false);
            app.form1.GaugeBar.setProgress(0);
        }
    } guard{app};
    bs.PlanRunning = true;
    bs.CellSize = params.cellSize;
    bs.GridWidth = params.gridWidth;
    bs.GridHeight = params.gridHeight;
    f.GaugeBar.setVisible(true);

    Progress progress = ProgramProgress(app);
    BrickPlanOutput out = MakeBrickPlan(app.bitmaps.SourceBmp, bs.library, bs.Nop, params, app.random, progress,
                                        app.flags.AbortRequested);
    bs.ColourShades = std::move(out.shades);
    bs.ColourGrid = std::move(out.colourGrid);
    // Written for LEGO only; a Ministeck run leaves the map of an earlier LEGO run in place.
    if (params.lego) bs.CoverageMap = std::move(out.coverageMap);
    bs.BrickGrid = std::move(out.result.plan);
    app.bitmaps.ResultBmp = std::move(out.result.picture);

    Bitmap32ToView(app.bitmaps.ResultBmp, f.Viewer);
    const ui::ImageView& view = f.Viewer;
    const double w = app.bitmaps.ResultBmp.width(), h = app.bitmaps.ResultBmp.height();
    if (view.width() > 0 && view.height() > 0 && w > 0 && h > 0) {
        // The whole percent that fits: a zoom rounded up would push the last rows past the view.
        const float z = float(std::floor(100 * std::min(view.width() / w, view.height() / h)));
        // For a 2000 x 1600 result in an 800 x 600 view the ratios are 0.4 and 0.375; the smaller
        // gives 37.5, cut to 37, and the height shown is 592 of 600 pixels.
        app.engine.FitZoom = z;
        f.Viewer.setZoom(z);
        f.ZoomBar.setMax(params.lego ? 200 : 100);
        f.ZoomBar.setPosition(Round(z));
    }
    f.Viewer.update();
}

} // namespace tv
