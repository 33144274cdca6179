#include "bench/A4Case.h"
#include "core/App.h"
#include "core/panels/GooPanels.h"
#include "generators/goo/GooPanel.h"
#include "generators/goo/GooUndo.h"
#include "shell/patterns/PaperSize.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <thread>

namespace {

// The goo board of the A4 case's picture on a paper (PaperBox index: 1 A4, 5 A0) at cell size 20,
// brush size 100, Warp, its undo snapshots in a folder of its own.
struct GooBoard {
    bench::NoDialogs dialogs;
    tv::App app{dialogs};
    QTemporaryDir temp;
    explicit GooBoard(int paper) {
        bench::prepareA4Mesh(app);
        app.bitmaps.SourceBmp = app.bitmaps.WorkSourceBmp;
        const tv::Bitmap32& src = app.bitmaps.SourceBmp;
        const tv::GridSize grid = tv::GridSizeForPaper(paper, app.mesh.GridCellSize, src.width(), src.height());
        app.mesh.GridCols = grid.cols;
        app.mesh.GridRows = grid.rows;
        app.folders.TempDir = temp.path();
        app.form1.GooImg.reportSize(900, 700);
        tv::WireGooPanel(app);
        app.form1.PageControl0.setActivePage(app.form1.TabGoo); // the picture is made for the shown page
        tv::InitGoo(app);
        app.form1.goo().GooBrushSizeBar.setPosition(100);
        app.form1.goo().GooBrushSizeBar.release(); // the brush takes its size on release
    }
    double pictureSize() const {
        return double(app.goo.goo1.source.width()) * app.goo.goo1.source.height();
    }
};

tv::ui::MouseEvent leftAt(int x, int y) {
    tv::ui::MouseEvent m;
    m.leftHeld = true;
    m.x = x, m.y = y;
    return m;
}

// One brush step of a drag: the map under the brush square, the square re-rendered through the
// map and handed to the view.
void BrushStep(benchmark::State& state) {
    GooBoard board(int(state.range(0)));
    tv::ui::ImageView& view = board.app.form1.GooImg;
    view.OnMouseMove(view, leftAt(300, 300));
    int step = 0;
    for (auto _ : state) {
        ++step;
        // back and forth across the picture
        view.OnMouseMove(view, leftAt(300 + (step % 40) * 4, 300 + (step % 25) * 3));
    }
    state.counters["picture_px"] = board.pictureSize();
}

// A stroke start as the person waits for it: the undo snapshot pushed (the map copied, its file
// written off the user-interface thread), the stroke set up. The file's writing is timed apart
// (write_ms) and finished between iterations, as it is between one stroke and the next.
void StrokeStart(benchmark::State& state) {
    GooBoard board(int(state.range(0)));
    tv::ui::ImageView& view = board.app.form1.GooImg;
    tv::GooInstance& goo = board.app.goo.goo1;
    double writing = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        view.OnMouseDown(view, leftAt(300, 300));
        state.PauseTiming();
        while (!tv::GooUndoMeshWritten(goo))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        writing += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        view.OnMouseUp(view, leftAt(300, 300));
        state.ResumeTiming();
    }
    state.counters["write_ms"] = benchmark::Counter(writing, benchmark::Counter::kAvgIterations);
    state.counters["picture_px"] = board.pictureSize();
}

const bool registered = [] {
    struct Entry {
        const char* name;
        void (*run)(benchmark::State&);
    };
    for (const Entry& e : {Entry{"Goo/BrushStep", &BrushStep}, Entry{"Goo/StrokeStart", &StrokeStart}})
        benchmark::RegisterBenchmark(e.name, e.run)->ArgName("paper")->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();

} // namespace
