#include "bench/A4Case.h"
#include "bench/Counters.h"
#include "bench/EffectRun.h"
#include "bench/ProgramPicture.h"
#include "core/App.h"
#include "core/windows/KindSliderPresets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Kinds 12, 13, 21 and 22 at their default controls, and the spheres (6) at their slider presets
// made as pattern creation makes them (the mesh, then the render): the engine alone (no Qt skin,
// no view), on the picture and grid of Update/<kind>, the photo read by the program's own loading
// at the start paper, "A3" (2480 x 3508 pixels) at cell size 20: a 2460 x 3420 result in the
// rim's aspect, 2474 x 3440 for the spheres (bench/ProgramPicture.h). So Update/<kind> over
// Effect/<kind> is what the real path adds to the engine; MeshMosaic/6 renders the photo
// without the rim. `median_ms` is the median run, as Update/<kind> gives its time, and
// `x_area_means` that over Reference/AreaMeans on the same photo, timed five times beside each
// run as Update does.
void Effect(benchmark::State& state) {
    const int kind = int(state.range(0));
    bench::NoDialogs dialogs;
    tv::App app(dialogs);
    app.random.seed(1);
    if (!bench::loadPhotoAsProgram(app)) {
        state.SkipWithError("the photo could not be loaded");
        return;
    }
    app.flags.FormActivated = true;
    app.form1.Viewer.setSize(800, 600);
    if (kind == tv::KindIndex(tv::Kind::Spheres)) {
        tv::ApplySliderPresets(app.form1, kind);
        app.shell.PatternKind = kind;
    }
    if (kind == tv::KindIndex(tv::Kind::LineHalftone)) {
        tv::ApplySliderPresets(app.form1, tv::KindIndex(tv::Kind::LineHalftone));
        app.form1.CBMeshOnly.setChecked(false);
    }
    std::vector<double> runs, reference;
    const std::int64_t faults = bench::minorFaults();
    for (auto _ : state) {
        state.PauseTiming();
        bench::timeAreaMeans(app.bitmaps.SourceBmp, reference);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        bench::runEffect(app, kind);
        benchmark::DoNotOptimize(app.bitmaps.ResultBmp.scanLine(0));
        runs.push_back(secondsSince(start));
    }
    state.counters["faults"] =
        benchmark::Counter(double(bench::minorFaults() - faults), benchmark::Counter::kAvgIterations);
    state.counters["width"] = app.bitmaps.ResultBmp.width();
    state.counters["height"] = app.bitmaps.ResultBmp.height();
    if (runs.empty()) return;
    state.counters["median_ms"] = bench::median(runs) * 1000;
    state.counters["x_area_means"] = bench::median(runs) / bench::median(reference);
}

} // namespace

BENCHMARK(Effect)
    ->Arg(tv::KindIndex(tv::Kind::Spheres))
    ->Arg(tv::KindIndex(tv::Kind::SmartMesh))
    ->Arg(tv::KindIndex(tv::Kind::BrokenGlass))
    ->Arg(tv::KindIndex(tv::Kind::LineHalftone))
    ->Arg(tv::KindIndex(tv::Kind::PenStrokes))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
