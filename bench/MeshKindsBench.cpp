/*
 * Times a whole mosaic for the mesh kind given as the benchmark argument: the A4 case is prepared
 * once, untimed, then each iteration builds the mesh and renders it with unchanged settings.
 */
#include "bench/A4Case.h"
#include "core/App.h"
#include "engine/mesh/MeshSetup.h"
#include "engine/render/MosaicRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

// Mesh kinds 3 to 8 in the same A4 case as MeshMosaic/0..2, registered under the same name.
namespace {

std::array<int, 6> presets(int kind) {
    switch (kind) {
    case 3:
        return {40, 80, 10, 0, 0, 0};
    case 4:
    case 5:
        return {0, 100, 30, 0, 0, 0};
    case 6:
        return {10, 0, 60, 40, 0, 0};
    case 7:
        return {20, 0, 60, 0, 0, 0};
    // Kind 8 lands here, as would a kind without a case of its own.
    default:
        return {90, 65, 25, 13, 20, 0};
    }
}

void MeshKinds(benchmark::State& state) {
    const int kind = int(state.range(0));
    bench::NoDialogs dialogs;
    tv::App app(dialogs);
    bench::prepareA4Mesh(app);
    tv::MeshSettings mesh;
    mesh.kind = kind;
    mesh.p = presets(kind);
    tv::RenderSettings render;
    // Rendering takes separate settings, so the kind must match the one given to the mesh.
    render.kind = kind;
    const tv::MeshDisplay display;
    for (auto _ : state) {
        tv::CreateMesh(app, mesh, display);
        tv::RenderMosaic(app, render, display);
        benchmark::DoNotOptimize(app.bitmaps.ResultBmp.scanLine(0));
    }
    state.counters["cells"] = app.mesh.CellCount;
}

// Initialising this pointer registers the cases during static initialisation; wall-clock time also
// covers work done on other threads.
const auto* registered = benchmark::RegisterBenchmark("MeshMosaic", &MeshKinds) -> Arg(3) -> Arg(4) -> Arg(6)
                             -> Arg(7) -> Arg(8) -> Unit(benchmark::kMillisecond) -> UseRealTime();

} // namespace
