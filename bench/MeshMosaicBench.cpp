#include "bench/A4Case.h"
#include "core/App.h"
#include "engine/mesh/MeshSetup.h"
#include "engine/render/MosaicRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The kind's slider presets.
tv::MeshSettings presets(int kind) {
    tv::MeshSettings s;
    s.kind = kind;
    switch (kind) {
    case 0:
        s.p = {0, 50, 0, 0, 0, 0};
        break;
    case 1:
        s.p = {20, 0, 0, 0, 0, 0};
        break;
    default:
        s.p = {0, 25, 0, 0, 20, 0};
        break;
    }
    return s;
}

void MeshMosaic(benchmark::State& state) {
    const int kind = int(state.range(0));
    bench::NoDialogs dialogs;
    tv::App app(dialogs);
    bench::prepareA4Mesh(app);
    const tv::MeshSettings mesh = presets(kind);
    tv::RenderSettings render;
    render.kind = kind;
    const tv::MeshDisplay display;
    for (auto _ : state) {
        tv::CreateMesh(app, mesh, display);
        tv::RenderMosaic(app, render, display);
        benchmark::DoNotOptimize(app.bitmaps.ResultBmp.scanLine(0));
    }
    state.counters["cells"] = app.mesh.CellCount;
}

} // namespace

BENCHMARK(MeshMosaic)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
