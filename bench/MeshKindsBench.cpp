#include "core/App.h"
#include "engine/MeshSetup.h"
#include "engine/MosaicRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

// Mesh kinds 3 to 8 in the same A4 case as MeshMosaic/0..2, registered under the same name.
namespace {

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

// The A4 portrait source of the MeshMosaic benchmark.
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

std::array<int, 6> presets(int kind) {
    switch (kind) {
    case 3: return {40, 80, 10, 0, 0, 0};
    case 4:
    case 5: return {0, 100, 30, 0, 0, 0};
    case 6: return {10, 0, 60, 40, 0, 0};
    case 7: return {20, 0, 60, 0, 0, 0};
    default: return {90, 65, 25, 13, 20, 0};
    }
}

void MeshKinds(benchmark::State& state) {
    const int kind = int(state.range(0));
    NoDialogs dialogs;
    tv::App app(dialogs);
    app.random.seed(1);
    app.flags.FormActivated = true;
    app.flags.PictureLoaded = true;
    app.bitmaps.WorkSourceBmp = makeSource();
    app.mesh.GridCellSize = 20;
    app.mesh.GridCols = 2480 / 20 - 1;
    app.mesh.GridRows = 3508 / 20 - 1;
    tv::MeshSettings mesh;
    mesh.kind = kind;
    mesh.p = presets(kind);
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

const auto* registered = benchmark::RegisterBenchmark("MeshMosaic", &MeshKinds)
                             ->Arg(3)
                             ->Arg(4)
                             ->Arg(6)
                             ->Arg(7)
                             ->Arg(8)
                             ->Unit(benchmark::kMillisecond)
                             ->UseRealTime();

} // namespace
