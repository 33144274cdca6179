#pragma once
// The common case of the pattern benchmarks: a real photo on A4 portrait paper and a program
// state that declines every dialog.
#include "bench/RealPhoto.h"
#include "core/App.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <vector>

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

// The real photo at the size of an A4 portrait page at 300 dpi.
inline tv::Bitmap32 makeA4Source() {
    return realPhotoBitmap(2480, 3508);
}

// The compute floor that the benchmarks' figures are compared with (Reference/AreaMeans): OpenCV's
// area resample of an A4 page to its cell grid, a mean per cell.
inline void areaMeans(const tv::Bitmap32& page, cv::Mat& means) {
    cv::resize(page.mat(), means, cv::Size(2480 / 20 - 1, 3508 / 20 - 1), 0, 0, cv::INTER_AREA);
}

// Reference/AreaMeans on the page, five times, taken right before each timed run of a case: the
// runs' median over the reference's median then holds whatever the machine's load does, where
// the ratio to the reference's own benchmark, run minutes earlier, moved with the load between.
inline void timeAreaMeans(const tv::Bitmap32& page, std::vector<double>& runs) {
    cv::Mat means;
    areaMeans(page, means); // wakes OpenCV's threads, asleep since the last run
    for (int k = 0; k < 5; ++k) {
        const auto start = std::chrono::steady_clock::now();
        areaMeans(page, means);
        runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
