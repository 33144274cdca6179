/*
 * Runs the pen-stroke effect on the loaded picture with the settings from the window. The reduced
 * levels are kept in the program state between runs, so a change that affects only the strokes
 * reuses them, and the result goes to ResultBmp.
 */
#include "engine/effects/PenStrokesControls.h"

#include "core/App.h"

#include <algorithm>

namespace tv {

PenStrokeParams ReadPenStrokeParams(const App& app) {
    const MainWindow& f = app.form1;
    PenStrokeParams p;
    p.length = f.BrushLenSpin.value();
    p.thickness = f.BrushThickSpin.value();
    p.steepness = f.BrushSteepSpin.value();
    p.contrast = f.BrushContrSpin.value();
    p.interval = f.BrushInterSpin.value();
    p.threshold = f.BrushThresSpin.value();
    p.angle = f.BrushAngleSpin.value();
    p.depth = f.BrushDepthSpin.value();
    p.hatch = f.CBBrushHatch.checked();
    p.overSource = f.CBBrushSource.checked();
    p.multiple = f.CBBrushMult.checked();
    p.noColour = f.CBBrushNocol.checked();
    return p;
}

void CreatePenStrokes(App& app) {
    const Bitmap32& source = app.bitmaps.SourceBmp;
    if (!app.flags.PictureLoaded || source.isEmpty()) return;
    const PenStrokeParams params = ReadPenStrokeParams(app);
    PenLevels& levels = app.bitmaps.PenLevelBmps;
    // The same clamp as in buildPenLevels and drawPenStrokes, so the check covers just the levels
    // that will be drawn.
    const int depth = std::clamp(params.depth, 1, int(levels.size()));
    // A level the cache lacks (more depth than when it was built) rebuilds it too.
    const bool complete =
        std::all_of(levels.begin(), levels.begin() + depth, [](const Bitmap32& b) { return !b.isEmpty(); });
    // Contrast and noColour are built into the levels but not compared here, so a change to them
    // or to the source takes effect once PenCacheReady is cleared.
    if (!app.flags.PenCacheReady || !complete) {
        buildPenLevels(source, params, levels);
        app.flags.PenCacheReady = true;
    }
    const float scale = float(app.mesh.BoardWidth) / 1000.0f;
    app.bitmaps.ResultBmp = drawPenStrokes(source, levels, params, scale, app.random);
}

} // namespace tv
