#include "bench/A4Case.h"
#include "core/App.h"
#include "core/PatternKinds.h"
#include "generators/bricks/BricksPanel.h"
#include "generators/bricks/CreateBrickPatterns.h"

#include <benchmark/benchmark.h>

namespace {

// A whole brick plan on the A4 case, bricks across as given (the panel starts at 60, a person
// making a plan to build often takes the most, 100) and the panel's other defaults: colour grid
// with dithering on, the plan, the drawing and (kind 17) the studs.
void Bricks(benchmark::State& state) {
    const int kind = int(state.range(0));
    const int across = int(state.range(1));
    bench::NoDialogs dialogs;
    tv::App app(dialogs);
    bench::prepareA4Mesh(app);
    app.bitmaps.SourceBmp = app.bitmaps.WorkSourceBmp;
    app.shell.PatternKind = kind;
    tv::InitBricks(app);
    tv::SelectBrickKind(app);
    app.form1.CBColorDither.setChecked(true);
    app.form1.HorSize.setPosition(across);
    for (auto _ : state) {
        tv::CreateBrickPatterns(app);
        benchmark::DoNotOptimize(app.bitmaps.ResultBmp.scanLine(0));
    }
    state.counters["bricks"] = app.bricks.GridWidth * app.bricks.GridHeight;
    state.counters["pixels"] = double(app.bitmaps.ResultBmp.width()) * app.bitmaps.ResultBmp.height();
}

} // namespace

BENCHMARK(Bricks)
    ->ArgsProduct({{tv::KindIndex(tv::Kind::LegoBricks), tv::KindIndex(tv::Kind::Ministeck)}, {60, 100}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
