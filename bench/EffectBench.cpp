#include "bench/A4Case.h"
#include "bench/Counters.h"
#include "core/App.h"
#include "core/windows/KindSliderPresets.h"
#include "engine/effects/BrokenGlassControls.h"
#include "engine/effects/LineHalftoneControls.h"
#include "engine/effects/PenStrokesControls.h"
#include "shell/patterns/EffectPanels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

// Kinds 12, 13, 21 and 22 at their default controls on A4 portrait paper, cell size 20.
void Effect(benchmark::State& state) {
    const int kind = int(state.range(0));
    bench::NoDialogs dialogs;
    tv::App app(dialogs);
    app.random.seed(1);
    app.flags.FormActivated = true;
    app.flags.PictureLoaded = true;
    app.bitmaps.SourceBmp = bench::makeA4Source();
    app.bitmaps.WorkSourceBmp = app.bitmaps.SourceBmp;
    app.mesh.GridCellSize = 20;
    app.mesh.GridCols = 2480 / 20 - 1; // 123
    app.mesh.GridRows = 3508 / 20 - 1; // 174, also after the fit to the picture's aspect
    app.mesh.BoardWidth = (std::max(app.mesh.GridCols, app.mesh.GridRows) + 1) * 20;
    app.form1.Viewer.setSize(800, 600);
    if (kind == tv::KindIndex(tv::Kind::LineHalftone)) {
        tv::ApplySliderPresets(app.form1, tv::KindIndex(tv::Kind::LineHalftone));
        app.form1.CBMeshOnly.setChecked(false);
    }
    const std::int64_t faults = bench::minorFaults();
    for (auto _ : state) {
        switch (tv::Kind(kind)) {
        case tv::Kind::SmartMesh:
            tv::SubmitSmartGrid(app);
            break;
        case tv::Kind::BrokenGlass:
            tv::CreateBrokenGlass(app);
            break;
        case tv::Kind::LineHalftone:
            tv::CreateLineHalftone(app);
            break;
        case tv::Kind::PenStrokes:
            app.flags.PenCacheReady = false; // a new picture or new levels each time
            tv::CreatePenStrokes(app);
            break;
        default:
            break;
        }
        benchmark::DoNotOptimize(app.bitmaps.ResultBmp.scanLine(0));
    }
    state.counters["faults"] =
        benchmark::Counter(double(bench::minorFaults() - faults), benchmark::Counter::kAvgIterations);
    state.counters["width"] = app.bitmaps.ResultBmp.width();
    state.counters["height"] = app.bitmaps.ResultBmp.height();
}

} // namespace

BENCHMARK(Effect)
    ->Arg(tv::KindIndex(tv::Kind::SmartMesh))
    ->Arg(tv::KindIndex(tv::Kind::BrokenGlass))
    ->Arg(tv::KindIndex(tv::Kind::LineHalftone))
    ->Arg(tv::KindIndex(tv::Kind::PenStrokes))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
