#include "bench/A4Case.h"
#include "bench/Counters.h"
#include "core/App.h"
#include "core/PatternKinds.h"
#include "core/windows/KindSliderPresets.h"
#include "engine/mesh/MeshControls.h"
#include "engine/mesh/MeshSetup.h"
#include "engine/render/MosaicRenderer.h"
#include "shell/patterns/PaperSize.h"

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include <malloc.h>

#include <vector>

namespace {

// The mesh settings of a kind at the window design's slider presets (a slider without one at 0).
tv::MeshSettings presets(int kind) {
    tv::MeshSettings s;
    s.kind = kind;
    const tv::SliderPresets& design = tv::SliderPresetsOf(kind);
    for (std::size_t i = 0; i < design.size(); ++i)
        s.p[i] = design[i] ? design[i]->position : 0;
    return s;
}

void renderOnce(tv::App& app, const tv::MeshSettings& mesh, const tv::RenderSettings& render) {
    tv::Progress display;
    // As the program's progress: no status or gauge while a video is encoded.
    display.quietNow = [&app] { return app.flags.EncodingScript; };
    tv::CreateMesh(MosaicPartsOf(app), mesh, display);
    tv::RenderMosaic(MosaicPartsOf(app), render, display);
    benchmark::DoNotOptimize(app.bitmaps.ResultBmp.scanLine(0));
}

// The compute floor of the A4 case.
void AreaMeans(benchmark::State& state) {
    const tv::Bitmap32 source = bench::makeA4Source();
    cv::Mat means;
    for (auto _ : state) {
        bench::areaMeans(source, means);
        benchmark::DoNotOptimize(means.data);
    }
}

// A re-render: the same picture and board again, as a slider move does.
void MeshMosaic(benchmark::State& state) {
    const int kind = int(state.range(0));
    bench::NoDialogs dialogs;
    tv::App app(dialogs);
    bench::prepareA4Mesh(app);
    const tv::MeshSettings mesh = presets(kind);
    tv::RenderSettings render;
    render.kind = kind;
    renderOnce(app, mesh, render);
    const std::int64_t faults = bench::minorFaults();
    for (auto _ : state)
        renderOnce(app, mesh, render);
    state.counters["faults"] =
        benchmark::Counter(double(bench::minorFaults() - faults), benchmark::Counter::kAvgIterations);
    state.counters["cells"] = app.mesh.CellCount;
}

// A re-render of a 1280 x 720 frame as a script video makes one: the photo at that size, a board
// of cells of 20 pixels cut to the frame's aspect (16:9, video size item 18) while encoding.
enum class FrameGrid {
    Frame, // 64 cells across the frame itself
    Paper, // the grid of the paper the program starts with (A3): the board is cut from a square of
           // the paper's long side, and the video frame is resampled from it afterwards
};

void renderFrames(benchmark::State& state, FrameGrid gridOf) {
    const int kind = int(state.range(0));
    bench::NoDialogs dialogs;
    tv::App app(dialogs);
    bench::prepareA4Mesh(app);
    app.bitmaps.WorkSourceBmp = bench::realPhotoBitmap(1280, 720);
    if (gridOf == FrameGrid::Paper) {
        const tv::GridSize grid = tv::GridSizeForPaper(app.form1.PaperBox.itemIndex(), 20, 1280, 720);
        app.mesh.GridCols = grid.cols;
        app.mesh.GridRows = grid.rows;
    } else {
        app.mesh.GridCols = 1280 / 20 - 1;
        app.mesh.GridRows = 720 / 20 - 1;
    }
    app.flags.EncodingScript = true;
    tv::MeshSettings mesh = presets(kind);
    mesh.videoSizeItem = 18;
    tv::RenderSettings render;
    render.kind = kind;
    // The render's working memory: the peak resident size over what the program held before the
    // first frame (the source and the tables), with the heap's free pages given back first so that
    // an earlier run's leftovers do not hide it.
    malloc_trim(0);
    bench::resetPeakMemory();
    const std::int64_t heldKb = bench::statusKb("VmRSS");
    renderOnce(app, mesh, render);
    for (auto _ : state)
        renderOnce(app, mesh, render);
    state.counters["width"] = app.bitmaps.ResultBmp.width();
    state.counters["height"] = app.bitmaps.ResultBmp.height();
    state.counters["workMB"] = double(bench::statusKb("VmHWM") - heldKb) / 1024.0;
}

void MeshMosaicFrame(benchmark::State& state) {
    renderFrames(state, FrameGrid::Frame);
}

void MeshMosaicFrameOnPaper(benchmark::State& state) {
    renderFrames(state, FrameGrid::Paper);
}

// The first render after a picture is loaded (a new work source of the same size).
void MeshMosaicFirst(benchmark::State& state) {
    const int kind = int(state.range(0));
    bench::NoDialogs dialogs;
    tv::App app(dialogs);
    bench::prepareA4Mesh(app);
    const tv::Bitmap32 picture = app.bitmaps.WorkSourceBmp;
    const tv::MeshSettings mesh = presets(kind);
    tv::RenderSettings render;
    render.kind = kind;
    renderOnce(app, mesh, render);
    std::int64_t faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.bitmaps.WorkSourceBmp = tv::Bitmap32::fromImage(picture.image().copy());
        const std::int64_t before = bench::minorFaults();
        state.ResumeTiming();
        renderOnce(app, mesh, render);
        faults += bench::minorFaults() - before;
    }
    state.counters["faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}

// Kind 0 on A0 paper (four times the A4 case's sides): a re-render's time, and the peak memory
// of the first render and the re-renders over the picture's bytes.
void MeshMosaicA0(benchmark::State& state) {
    const int kind = int(state.range(0));
    bench::NoDialogs dialogs;
    tv::App app(dialogs);
    bench::prepareA4Mesh(app);
    const tv::Bitmap32 a4 = app.bitmaps.WorkSourceBmp;
    tv::Bitmap32 a0(a4.width() * 4, a4.height() * 4);
    cv::resize(a4.mat(), a0.mat(), a0.mat().size(), 0, 0, cv::INTER_LINEAR);
    app.bitmaps.WorkSourceBmp = tv::Bitmap32();
    app.bitmaps.WorkSourceBmp = a0;
    a0 = tv::Bitmap32();
    app.mesh.GridCols = app.bitmaps.WorkSourceBmp.width() / 20 - 1;
    app.mesh.GridRows = app.bitmaps.WorkSourceBmp.height() / 20 - 1;
    const double pictureBytes =
        double(app.bitmaps.WorkSourceBmp.width()) * app.bitmaps.WorkSourceBmp.height() * 4;
    const tv::MeshSettings mesh = presets(kind);
    tv::RenderSettings render;
    render.kind = kind;
    bench::resetPeakMemory();
    renderOnce(app, mesh, render);
    for (auto _ : state)
        renderOnce(app, mesh, render);
    state.counters["peakOverPicture"] = double(bench::statusKb("VmHWM")) * 1024.0 / pictureBytes;
    state.counters["peakMB"] = double(bench::statusKb("VmHWM")) / 1024.0;
    state.counters["cells"] = app.mesh.CellCount;
}

// The mesh kinds, in list order.
std::vector<int> meshKinds() {
    std::vector<int> kinds;
    for (int k = 0; k < tv::kPatternKindCount; ++k)
        if (tv::TraitsOf(k).mesh) kinds.push_back(k);
    return kinds;
}

// Every mesh benchmark: its name, its routine, the kinds it runs (none: no argument) and a fixed
// iteration count where one render takes long (0: Google Benchmark's choice).
struct Entry {
    const char* name;
    void (*run)(benchmark::State&);
    std::vector<int> kinds;
    int iterations;
};

const bool registered = [] {
    const int pinch = tv::KindIndex(tv::Kind::PinchAndBlow);
    const Entry entries[] = {
        {"Reference/AreaMeans", &AreaMeans, {}, 0},
        {"MeshMosaic", &MeshMosaic, meshKinds(), 0},
        {"MeshMosaicFrame", &MeshMosaicFrame, meshKinds(), 0},
        {"MeshMosaicFrameOnPaper", &MeshMosaicFrameOnPaper, {pinch}, 0},
        {"MeshMosaicFirst", &MeshMosaicFirst, {pinch}, 0},
        {"MeshMosaicA0", &MeshMosaicA0, {pinch}, 2},
    };
    for (const Entry& e : entries) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(e.name, e.run);
        for (const int kind : e.kinds)
            b->Arg(kind);
        b->Unit(benchmark::kMillisecond)->UseRealTime();
        if (e.iterations > 0) b->Iterations(e.iterations);
    }
    return true;
}();

} // namespace
