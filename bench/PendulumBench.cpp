#include "core/Random.h"
#include "generators/pendulum/CurveOutput.h"
#include "generators/pendulum/CurveParams.h"
#include "generators/pendulum/CurveStrokes.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 700;

// One pendulum drawing at the design defaults (Beziers, anti-aliased, pen width 1): a fresh
// canvas, the curve and its strokes; at multiplier 5 also the crop of the output. No view copy
// and no file.
void drawCurve(bool harmonograph, int multiplier, tv::CurvePoint& last, tv::Random& random) {
    const int w = kViewWidth * multiplier, h = kViewHeight * multiplier;
    tv::Bitmap32 canvas(w, h, tv::toPixel(tv::kWhite));
    tv::CurveResult curve;
    if (harmonograph) {
        tv::HarmonographParams p;
        p.width = w, p.height = h, p.multiplier = multiplier;
        curve = tv::ComputeHarmonograph(p);
    } else {
        tv::PantographParams p;
        p.width = w, p.height = h, p.multiplier = multiplier;
        curve = tv::ComputePantograph(p);
    }
    tv::StrokeSettings s;
    s.pen = tv::Color(0x484848);
    tv::BitmapCurvePen pen(canvas, 1);
    tv::DrawCurveBeziers(pen, curve.points, int(curve.points.size()) - 1, s, last, random);
    if (multiplier > 1 && harmonograph)
        tv::CropToCurveBounds(canvas, int(curve.drawn.maxX) + 1, int(curve.drawn.maxY) + 1,
                              int(curve.drawn.minX) - 1, int(curve.drawn.minY) - 1, multiplier);
    benchmark::DoNotOptimize(canvas.scanLine(0));
}

// Preview redraw of kind 15 or 16 on a 1000 x 700 view.
void Pendulum(benchmark::State& state) {
    tv::CurvePoint last;
    tv::Random random(1);
    for (auto _ : state)
        drawCurve(state.range(0) == 15, 1, last, random);
}
BENCHMARK(Pendulum)->Arg(15)->Arg(16)->Unit(benchmark::kMillisecond);

// The enlarged harmonograph at Enlargement 5 (5000 x 3500), without the file save.
void PendulumOutput(benchmark::State& state) {
    tv::CurvePoint last;
    tv::Random random(1);
    for (auto _ : state)
        drawCurve(true, 5, last, random);
}
BENCHMARK(PendulumOutput)->Arg(15)->Unit(benchmark::kMillisecond);

// Reference of the same run: filling a 1000 x 700 canvas once.
void PendulumCanvasFill(benchmark::State& state) {
    for (auto _ : state) {
        tv::Bitmap32 canvas(kViewWidth, kViewHeight, tv::toPixel(tv::kWhite));
        benchmark::DoNotOptimize(canvas.scanLine(0));
    }
}
BENCHMARK(PendulumCanvasFill)->Unit(benchmark::kMillisecond);

} // namespace
