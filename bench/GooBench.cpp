#include "bench/A4Case.h"
#include "core/App.h"
#include "generators/goo/GooPanel.h"
#include "generators/goo/GooTool.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// The goo board of an A4 picture (the working picture capped in area), brush size 100, Warp.
struct GooBoard {
    bench::NoDialogs dialogs;
    tv::App app{dialogs};
    GooBoard() {
        bench::prepareA4Mesh(app);
        app.bitmaps.SourceBmp = app.bitmaps.WorkSourceBmp;
        app.form1.GooImg.reportSize(900, 700);
        tv::WireGooPanel(app);
        app.form1.PageControl0.setActivePage(app.form1.TabGoo); // the picture is made for the shown page
        tv::InitGoo(app);
        app.form1.GooBrushSizeBar.setPosition(100);
        tv::UpdateGooBrush(app, 1);
    }
};

// One brush step of a drag: the map under the brush square, the square re-rendered through the
// map and handed to the view.
void GooStroke(benchmark::State& state) {
    GooBoard board;
    tv::ui::ImageView& view = board.app.form1.GooImg;
    tv::ui::MouseEvent m;
    m.leftHeld = true;
    m.x = 300, m.y = 300;
    view.OnMouseMove(view, m);
    int step = 0;
    for (auto _ : state) {
        m.x = 300 + (step % 40) * 4; // back and forth across the picture
        m.y = 300 + (step % 25) * 3;
        ++step;
        view.OnMouseMove(view, m);
    }
    state.counters["picture_px"] =
        double(board.app.goo.goo1.source.width()) * board.app.goo.goo1.source.height();
}
BENCHMARK(GooStroke)->Unit(benchmark::kMillisecond);

// Reference of the same run: one plain copy of the whole working picture.
void GooStrokeReference(benchmark::State& state) {
    GooBoard board;
    const tv::Bitmap32& src = board.app.goo.goo1.source;
    tv::Bitmap32 copy(src.width(), src.height());
    for (auto _ : state) {
        std::memcpy(copy.scanLine(0), src.scanLine(0), std::size_t(src.width()) * src.height() * 4);
        benchmark::DoNotOptimize(copy.scanLine(0));
    }
}
BENCHMARK(GooStrokeReference)->Unit(benchmark::kMillisecond);

} // namespace
