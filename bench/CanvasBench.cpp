#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/resample/Resampler.h"

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

using namespace tv;

namespace {

// A board of square cells with one-pixel black borders, as a mesh leaves it.
Bitmap32 cellBoard(int size, int cell) {
    Bitmap32 board(size, size);
    Canvas c = board.canvas();
    c.setPen(kBlack);
    for (int p = 0; p < size; p += cell) {
        c.moveTo(p, 0);
        c.lineTo(p, size);
        c.moveTo(0, p);
        c.lineTo(size, p);
    }
    return board;
}

// Every cell filled up to its black border, twice (marker colour, then the mean), as the mosaic
// renderer does; argument: cell size in pixels.
void BM_FloodFillCells(benchmark::State& state) {
    const int size = 3500, cell = int(state.range(0));
    Bitmap32 board = cellBoard(size, cell);
    Canvas c = board.canvas();
    int fills = 0, round = 0;
    for (auto _ : state) {
        ++round;
        for (int y = cell / 2; y < size; y += cell)
            for (int x = cell / 2; x < size; x += cell) {
                c.setBrush(Color::fromRgb(x & 127, y & 127, round & 127));
                c.floodFill(x, y, kBlack, FillStyle::Border);
                c.setBrush(Color::fromRgb(128 + (x & 127), y & 127, round & 127));
                c.floodFill(x, y, kBlack, FillStyle::Border);
                fills += 2;
            }
    }
    state.counters["fills/s"] = benchmark::Counter(fills, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FloodFillCells)->Arg(25)->Arg(60)->Unit(benchmark::kMillisecond);

// One fill over the whole white board (the outside-area marking of a sparse pattern).
void BM_FloodFillWholeBoard(benchmark::State& state) {
    Bitmap32 board(3500, 3500);
    Canvas c = board.canvas();
    bool red = false;
    for (auto _ : state) {
        const Color from = red ? Color::fromRgb(255, 0, 0) : kWhite;
        red = !red;
        c.setBrush(red ? Color::fromRgb(255, 0, 0) : kWhite);
        c.floodFill(1, 1, from, FillStyle::Surface);
    }
}
BENCHMARK(BM_FloodFillWholeBoard)->Unit(benchmark::kMillisecond);

// An A4 page at 300 dpi shrunk to 5 %, by resampling mode.
void BM_ResampleA4To5Percent(benchmark::State& state) {
    Bitmap32 page(2480, 3508);
    for (int y = 0; y < page.height(); ++y) {
        std::uint32_t* row = page.scanLine(y);
        for (int x = 0; x < page.width(); ++x)
            row[x] = Pixel32::fromRgb(x * 7, y * 3, (x ^ y) & 255).value;
    }
    const auto mode = ResampleMode(state.range(0));
    for (auto _ : state) {
        Bitmap32 out = resampled(page, 124, 175, mode);
        benchmark::DoNotOptimize(out.scanLine(0));
    }
}
BENCHMARK(BM_ResampleA4To5Percent)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The same page enlarged to A3 with the linear filter, the most used mode.
void BM_ResampleA4ToA3Linear(benchmark::State& state) {
    Bitmap32 page(2480, 3508, Pixel32::fromRgb(90, 120, 150));
    for (auto _ : state) {
        Bitmap32 out = resampled(page, 3508, 4961, ResampleMode::Linear);
        benchmark::DoNotOptimize(out.scanLine(0));
    }
}
BENCHMARK(BM_ResampleA4ToA3Linear)->Unit(benchmark::kMillisecond);

// The A4 page to a slightly smaller board (2460 x 3420), as the fitted source of a mesh render on
// A4 paper, by mode; Reference/ResizeLinear is OpenCV's plain bilinear resize of the same page
// into a picture made once.
Bitmap32 a4Page() {
    Bitmap32 page(2480, 3508);
    for (int y = 0; y < page.height(); ++y) {
        std::uint32_t* row = page.scanLine(y);
        for (int x = 0; x < page.width(); ++x)
            row[x] = Pixel32::fromRgb(x * 7, y * 3, (x ^ y) & 255).value;
    }
    return page;
}

void ResampleToBoard(benchmark::State& state) {
    const Bitmap32 page = a4Page();
    const auto mode = ResampleMode(state.range(0));
    for (auto _ : state) {
        Bitmap32 out = resampled(page, 2460, 3420, mode);
        benchmark::DoNotOptimize(out.scanLine(0));
    }
}
BENCHMARK(ResampleToBoard)->Name("Resample/ToBoard")->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

void ResizeLinearReference(benchmark::State& state) {
    const Bitmap32 page = a4Page();
    Bitmap32 out(2460, 3420);
    cv::Mat dst = out.mat();
    for (auto _ : state) {
        cv::resize(page.mat(), dst, dst.size(), 0, 0, cv::INTER_LINEAR);
        benchmark::DoNotOptimize(out.scanLine(0));
    }
}
BENCHMARK(ResizeLinearReference)->Name("Reference/ResizeLinear")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same into a fresh picture every time, as a resample makes its result: the page faults of
// the fresh pixels (most of the time where faults are dear, as in a virtual machine) are counted
// on both sides.
void ResizeLinearFreshReference(benchmark::State& state) {
    const Bitmap32 page = a4Page();
    for (auto _ : state) {
        QImage out(2460, 3420, QImage::Format_ARGB32);
        cv::Mat dst(out.height(), out.width(), CV_8UC4, out.bits(), std::size_t(out.bytesPerLine()));
        cv::resize(page.mat(), dst, dst.size(), 0, 0, cv::INTER_LINEAR);
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(ResizeLinearFreshReference)->Name("Reference/ResizeLinearFresh")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
