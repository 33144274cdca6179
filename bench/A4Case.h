#pragma once
// The common case of the pattern benchmarks: an A4 portrait source and a program state that
// declines every dialog.
#include "core/App.h"

#include <algorithm>
#include <cmath>

namespace bench {

// No dialog is expected; every request is declined.
class NoDialogs : public tv::ui::DialogHost {
public:
    tv::ui::DialogResult message(tv::ui::MessageKind, const QString&, tv::ui::MessageButtons) override {
        return tv::ui::DialogResult::Cancel;
    }
    std::optional<QString> openFile(const tv::ui::FileDialogRequest&) override { return {}; }
    std::optional<QString> saveFile(const tv::ui::FileDialogRequest&) override { return {}; }
    std::optional<tv::Color> chooseColor(tv::Color) override { return {}; }
    std::optional<tv::ui::FontChoice> chooseFont(const tv::ui::FontChoice&) override { return {}; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return {}; }
};

// A smooth colour field with fine detail, the size of an A4 portrait scan.
inline tv::Bitmap32 makeA4Source() {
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

// The mesh benchmarks' state: the A4 source as the renderer's colour source, A4 portrait paper at
// cell size 20, a fixed seed, start-up finished and a picture loaded.
inline void prepareA4Mesh(tv::App& app) {
    app.random.seed(1);
    app.flags.FormActivated = true;
    app.flags.PictureLoaded = true;
    app.bitmaps.WorkSourceBmp = makeA4Source();
    app.mesh.GridCellSize = 20;
    app.mesh.GridCols = 2480 / 20 - 1;
    app.mesh.GridRows = 3508 / 20 - 1;
}

} // namespace bench
