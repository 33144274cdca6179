// The result view showing a poster-sized picture (A0 portrait, 7022 x 9930) fitted into a
// 1000 x 700 view: the reduction made once for a zoom level, the repaints and scrolls after it
// (a frame's budget is 16 ms), and going back to a level seen before.
#include "bench/GuiApplication.h"
#include "bench/RealPhoto.h"
#include "platform/qt/ImageViewWidget.h"
#include "platform/ui/Controls.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <opencv2/core/utility.hpp>

#include <atomic>
#include <cstdint>

namespace {

constexpr int kViewWidth = 1000, kViewHeight = 700;

// One-pixel lines across and down, as a line halftone at A0 draws them.
QImage posterPicture() {
    QImage picture(7022, 9930, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = x % 5 == 0 || y % 7 == 0 ? qRgb(20, 20, 120) : qRgb(250, 245, 235);
    }
    return picture;
}

struct PosterView {
    tv::ui::Panel owner{"Owner", nullptr};
    tv::ui::ImageView model{"Viewer", &owner};
    std::unique_ptr<tv::qt::ImageViewWidget> widget;
    QImage frame{kViewWidth, kViewHeight, QImage::Format_RGB32};
    double fitZoom = 0;

    PosterView() {
        bench::ensureGuiApplication();
        widget = std::make_unique<tv::qt::ImageViewWidget>(model);
        widget->resize(kViewWidth, kViewHeight);
        model.setPicture(posterPicture());
        fitZoom = 100.0 * std::min(double(kViewWidth) / model.picture().width(),
                                   double(kViewHeight) / model.picture().height());
    }
    // One paint of the whole view, as the window system asks for it.
    void paint() {
        widget->viewport()->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
};

// The first paint at a new zoom level: the picture reduced by area averaging.
void ViewReduceAtNewZoom(benchmark::State& state) {
    PosterView view;
    int step = 0;
    for (auto _ : state) {
        // A level not seen before on every pass (the kept levels would answer otherwise).
        view.model.setZoom(view.fitZoom * (1.0 + 0.01 * (step++ % 50 + 1)));
        view.paint();
    }
    state.counters["picture_mpx"] = view.model.picture().width() * double(view.model.picture().height()) / 1e6;
}
BENCHMARK(ViewReduceAtNewZoom)->Unit(benchmark::kMillisecond);

// A repaint at the fitted zoom once its reduction is made: pixels copied only.
void ViewRepaintFitted(benchmark::State& state) {
    PosterView view;
    view.model.setZoom(view.fitZoom);
    view.paint();
    for (auto _ : state)
        view.paint();
    state.counters["budget_ms"] = 16;
}
BENCHMARK(ViewRepaintFitted)->Unit(benchmark::kMillisecond);

// Panning at 25 %: each step scrolls the view and repaints it from the kept reduction.
void ViewPanAtQuarter(benchmark::State& state) {
    PosterView view;
    view.model.setZoom(25);
    view.paint();
    int step = 0;
    for (auto _ : state) {
        const int s = step++ % 40;
        view.model.setViewXY(s * 20, s * 30);
        view.paint();
    }
    state.counters["budget_ms"] = 16;
}
BENCHMARK(ViewPanAtQuarter)->Unit(benchmark::kMillisecond);

// Fit, then 25 %, then back: each level comes from the kept ones after its first showing.
void ViewBackToKeptLevel(benchmark::State& state) {
    PosterView view;
    view.model.setZoom(25);
    view.paint();
    view.model.setZoom(view.fitZoom);
    view.paint();
    int step = 0;
    for (auto _ : state) {
        view.model.setZoom(step++ % 2 ? view.fitZoom : 25);
        view.paint();
    }
    state.counters["budget_ms"] = 16;
}
BENCHMARK(ViewBackToKeptLevel)->Unit(benchmark::kMillisecond);

// A new result as the program makes it on the start paper (2460 x 3420, the smart grid's) reduced
// to the view's fitted zoom in the program's window (475 x 660): the work of the first paint
// after each "Update mosaic". ViewReadResult reads the same bytes and does nothing else, the
// floor of memory speed the reduction is held against.
constexpr int kResultWidth = 2460, kResultHeight = 3420, kFittedWidth = 475, kFittedHeight = 660;

void ViewReduceResult(benchmark::State& state) {
    const QImage result = bench::realPhoto(kResultWidth, kResultHeight);
    for (auto _ : state) {
        const QImage shown = tv::qt::AreaReduced(result, kFittedWidth, kFittedHeight);
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(ViewReduceResult)->Unit(benchmark::kMillisecond)->UseRealTime();

void ViewReadResult(benchmark::State& state) {
    const QImage result = bench::realPhoto(kResultWidth, kResultHeight);
    for (auto _ : state) {
        std::atomic<std::uint32_t> all{0};
        const int width = result.width();
        cv::parallel_for_(
            cv::Range(0, result.height()),
            [&](const cv::Range& rows) {
                std::uint32_t bits = 0;
                for (int y = rows.start; y < rows.end; ++y) {
                    const auto* row = reinterpret_cast<const std::uint32_t*>(result.constScanLine(y));
                    for (int x = 0; x < width; ++x)
                        bits |= row[x];
                }
                all.fetch_or(bits, std::memory_order_relaxed);
            },
            double(kResultWidth) * kResultHeight / (1 << 20));
        benchmark::DoNotOptimize(all.load());
    }
}
BENCHMARK(ViewReadResult)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
