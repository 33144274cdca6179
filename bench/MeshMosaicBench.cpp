#include "core/App.h"
#include "engine/MeshSetup.h"
#include "engine/MosaicRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// No dialog is expected; every request is declined.
class NoDialogs : public tv::ui::DialogHost {
public:
    tv::ui::DialogResult message(tv::ui::MessageKind, const QString&, tv::ui::MessageButtons) override {
        return tv::ui::DialogResult::Cancel;
    }
    std::optional<QString> openFile(const tv::ui::FileDialogRequest&) override { return {}; }
    std::optional<QString> saveFile(const tv::ui::FileDialogRequest&) override { return {}; }
    std::optional<tv::Color> chooseColor(tv::Color) override { return {}; }
    std::optional<QFont> chooseFont(const QFont&) override { return {}; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return {}; }
};

// A smooth colour field with fine detail, the size of an A4 portrait scan.
tv::Bitmap32 makeSource() {
    tv::Bitmap32 b(2480, 3508);
    for (int y = 0; y < b.height(); ++y) {
        std::uint32_t* row = b.scanLine(y);
        for (int x = 0; x < b.width(); ++x) {
            const int detail = ((x * 7 + y * 13) % 17) - 8;
            const int r = std::clamp(int(127 + 110 * std::sin(x / 400.0)) + detail, 0, 255);
            const int g = std::clamp(int(127 + 110 * std::cos(y / 500.0)) + detail, 0, 255);
            const int bl = std::clamp(int(127 + 100 * std::sin((x + y) / 700.0)) - detail, 0, 255);
            row[x] = tv::Pixel32::fromRgb(r, g, bl).value;
        }
    }
    return b;
}

// The kind's slider presets.
tv::MeshSettings presets(int kind) {
    tv::MeshSettings s;
    s.kind = kind;
    switch (kind) {
    case 0: s.p = {0, 50, 0, 0, 0, 0}; break;
    case 1: s.p = {20, 0, 0, 0, 0, 0}; break;
    default: s.p = {0, 25, 0, 0, 20, 0}; break;
    }
    return s;
}

void MeshMosaic(benchmark::State& state) {
    const int kind = int(state.range(0));
    NoDialogs dialogs;
    tv::App app(dialogs);
    app.random.seed(1);
    app.flags.FormActivated = true;
    app.flags.PictureLoaded = true;
    app.bitmaps.WorkSourceBmp = makeSource();
    // A4 portrait, cell 20.
    app.mesh.GridCellSize = 20;
    app.mesh.GridCols = 2480 / 20 - 1;
    app.mesh.GridRows = 3508 / 20 - 1;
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
