#include "core/App.h"
#include "engine/BrokenGlass.h"
#include "engine/LineHalftone.h"
#include "engine/PenStrokes.h"
#include "shell/EffectPanels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// Kinds 12, 13, 21 and 22 at their default controls on A4 portrait paper, cell size 20.
void Effect(benchmark::State& state) {
    const int kind = int(state.range(0));
    NoDialogs dialogs;
    tv::App app(dialogs);
    app.random.seed(1);
    app.flags.FormActivated = true;
    app.flags.PictureLoaded = true;
    app.bitmaps.SourceBmp = makeSource();
    app.bitmaps.WorkSourceBmp = app.bitmaps.SourceBmp;
    app.mesh.GridCellSize = 20;
    app.mesh.GridCols = 2480 / 20 - 1;   // 123
    app.mesh.GridRows = 3508 / 20 - 1;   // 174, also after the fit to the picture's aspect
    app.mesh.BoardWidth = (std::max(app.mesh.GridCols, app.mesh.GridRows) + 1) * 20;
    app.form1.Viewer.setSize(800, 600);
    if (kind == 21) {
        // The halftone's slider presets.
        app.form1.TrackBarP1.setRange(5, 50);
        app.form1.TrackBarP1.setPosition(10);
        app.form1.TrackBarP2.setRange(5, 50);
        app.form1.TrackBarP2.setPosition(10);
        app.form1.TrackBarP3.setRange(-90, 90);
        app.form1.TrackBarP3.setPosition(0);
        app.form1.CBMeshOnly.setChecked(false);
    }
    for (auto _ : state) {
        switch (kind) {
        case 12: tv::SubmitSmartGrid(app); break;
        case 13: tv::CreateBrokenGlass(app); break;
        case 21: tv::CreateLineHalftone(app); break;
        case 22:
            app.flags.PenCacheReady = false; // a new picture or new levels each time
            tv::CreatePenStrokes(app);
            break;
        default: break;
        }
        benchmark::DoNotOptimize(app.bitmaps.ResultBmp.scanLine(0));
    }
    state.counters["width"] = app.bitmaps.ResultBmp.width();
    state.counters["height"] = app.bitmaps.ResultBmp.height();
}

} // namespace

BENCHMARK(Effect)->Arg(12)->Arg(13)->Arg(21)->Arg(22)->Unit(benchmark::kMillisecond)->UseRealTime();
