/*
 * Lays a square-indexed grid over the part of the board the crop keeps and bends one coordinate so
 * that the cells follow a tube; a separate pass darkens a finished bitmap to match. Both tube
 * kinds run through createTube, which sends rows or columns through TubeWarp and records a centre
 * for each cell. ApplyTubeShade works on pixels alone, taking its brightness from TubeShadeFactor.
 * It derives the profile blend by the same formula as the grid.
 */
#include "engine/mesh/TubeMesh.h"
#include "core/Numbers.h"
#include "core/PatternKinds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tv {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

int shade(float f, int channel) {
    return std::clamp(Round(f * float(channel)), 0, 255);
}

// Kind 4 warps the rows (y) about the horizontal axis, kind 5 the columns (x). Kind 4's status
// text is Variables 15 ("Creating ver cylinder"), kind 5's Variables 16.
void createTube(const MosaicParts& parts, const MeshSettings& settings, Progress& display, MeshGrids& g,
                bool horizontal) {
    Progress& work = StartMeshWork(display, horizontal ? 15 : 16);

    MeshTables& mesh = parts.mesh;
    // The part of the board that the crop keeps, so that the grid fills the cropped board; while
    // a video is made that is the frame's aspect, as the crop uses.
    const VideoSize aspect = MeshCropAspect(parts, settings);
    // Shrinks one direction to the crop's aspect: 1600 x 900 gives a = 0.5625 and b = 1, so the
    // rows span only that share of the board height.
    float a = 1.0f, b = 1.0f;
    if (aspect.width > 0 && aspect.height > 0) {
        if (float(aspect.width) / float(aspect.height) < 1.0f)
            b = float(aspect.width) / float(aspect.height);
        else
            a = float(aspect.height) / float(aspect.width);
    }
    // A setting of 0 gives 0.5, an even blend of the two profiles; the span falls back to 1 to
    // avoid dividing by zero.
    const float v = float(settings.p[0]) / float(settings.p1Span == 0 ? 1 : settings.p1Span) + 0.5f;
    const float e = float(settings.p[1]) / 100.0f;
    const float bw = float(mesh.BoardWidth), bh = float(mesh.BoardHeight);
    // Half the kept extent, which puts the tube's axis in the middle of the grid.
    const float u = horizontal ? a * bh / 2.0f : b * bw / 2.0f;
    mesh.CellColorCounter = 0;
    mesh.clearCells();

    const int n = mesh.MeshCols;
    // Fewer than two lines would divide by n - 1 = 0, and the arrays must accept index (n, n). The
    // cell table is already empty on this return.
    if (n < 2 || !g.MeshX.inside(n, n) || !g.MeshY.inside(n, n) || !g.MidX.inside(n, n) ||
        !g.MidY.inside(n, n))
        return;
    mesh.reserveCells((n - 1) * (n - 1));
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            float x = float(i - 1) * b * bw / float(n - 1);
            float y = float(j - 1) * a * bh / float(n - 1);
            if (horizontal)
                y = TubeWarp(y, u, v, e);
            else
                x = TubeWarp(x, u, v, e);
            g.MeshX(i, j) = x;
            g.MeshY(i, j) = y;
            // A cell needs its left and upper neighbours, which this loop order has already
            // filled. The first line each way has none, so 41 lines give 40 x 40 cells.
            if (i >= 2 && j >= 2) {
                g.MidX(i, j) = (g.MeshX(i, j) + g.MeshX(i - 1, j - 1)) / 2.0f;
                g.MidY(i, j) = (g.MeshY(i, j - 1) + g.MeshY(i - 1, j)) / 2.0f;
                mesh.addCell(Round(g.MidX(i, j)), Round(g.MidY(i, j)));
            }
            if (work.cancelled()) return;
        }
    }
}

} // namespace

// Maps q by its distance from the axis position u. The profile i is 1 on the axis and 0 at the
// ends, so the offset d grows from 0 to u. The result lands on the opposite side of the axis: with
// u = 100, q = 0 gives 200, 100 stays, and 200 gives 0.
float TubeWarp(float q, float u, float v, float e) {
    if (u == 0.0f) return q;
    const float dist = u - q;
    const float t = std::fabs(dist / u) * kPi / 2.0f;
    // sin(t + pi) + 1 equals 1 - sin(t). For u = 100, e = 1 and q = 50, v = 1 gives about 129 and
    // v = 0 about 171.
    float i = v * std::cos(t) + (1.0f - v) * (std::sin(t + kPi) + 1.0f);
    // Rounding can leave i just below zero at the ends, where a fractional power would give NaN.
    if (i > 0.0f) i = std::pow(i, e);
    const float d = u * (1.0f - i);
    return dist > 0.0f ? u + d : u - d;
}

void CreateHorTubeMesh(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                       MeshGrids& grids) {
    createTube(parts, settings, display, grids, true);
}

void CreateVerTubeMesh(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                       MeshGrids& grids) {
    createTube(parts, settings, display, grids, false);
}

// Returns 1 - s where q is 0 and rises towards 1 as q grows. Below a blend of 0.5, q is the
// distance to the nearer edge, so the edges are darkest; from 0.5 up it is the distance to the
// middle, so the middle is. With s = 0.6 the darkest factor is 0.4.
float TubeShadeFactor(float a, float v, float s, int wd, int hd, int x, int y, int orientation) {
    const float p = float(orientation == 1 ? x : y);
    const float l = float(orientation == 1 ? wd : hd);
    if (!(l > 0.0f)) return 1.0f;
    float g;
    if (v < 0.5f) {
        const float q = p <= l / 2.0f ? p : l - p;
        g = 1.0f - std::exp(-(1.0f - v) * a * 5.0f * q / l);
    } else {
        const float q = p <= l / 2.0f ? l / 2.0f - p : p - l / 2.0f;
        g = 1.0f - std::exp(-v * a * 10.0f * q / l);
    }
    return s * g - s + 1.0f;
}

void ApplyTubeShade(int rimWidth, const TubeShadeSettings& settings, Progress& display,
                    Bitmap32& bitmap) {
    Progress& work = display;
    work.beginWork(1);
    const bool silent = work.quiet();
    if (!silent) display.showStatus(3);
    const int m = settings.meshOnly ? 0 : rimWidth;
    work.pumpNow();

    const float a = float(settings.p2) / 100.0f;
    const float v = float(settings.p1) / float(settings.p1Span == 0 ? 1 : settings.p1Span) + 0.5f;
    const float s = float(settings.p3) / 100.0f;
    const int orientation = Kind(settings.kind) == Kind::VerticalTube ? 1 : 2;
    const int w = bitmap.width(), h = bitmap.height();
    const int wd = w - m, hd = h - m;
    if (!silent) display.showGauge(h);

    // The factor depends on one coordinate only: one value per column (orientation 1) or per row.
    std::vector<float> columnFactor;
    // Without this test, a margin wider than the bitmap could make wd negative and the resize
    // huge.
    if (orientation == 1 && wd > m) {
        columnFactor.resize(std::size_t(wd));
        for (int x = m; x < wd; ++x)
            columnFactor[std::size_t(x)] = TubeShadeFactor(a, v, s, wd, hd, x, 0, 1);
    }
    for (int y = m; y < hd; ++y) {
        const float rowFactor = orientation == 2 ? TubeShadeFactor(a, v, s, wd, hd, 0, y, 2) : 1.0f;
        std::uint32_t* row = bitmap.scanLine(y);
        for (int x = m; x < wd; ++x) {
            const float f = orientation == 1 ? columnFactor[std::size_t(x)] : rowFactor;
            const Pixel32 p(row[x]);
            // Only the colour channels are scaled; alpha passes through unchanged.
            row[x] = Pixel32::fromArgb(p.alpha(), shade(f, p.red()), shade(f, p.green()), shade(f, p.blue()))
                         .value;
        }
        if (!silent) display.setGauge(y);
        work.pump();
    }
    if (!silent) {
        display.setGauge(0);
        display.showStatus(10);
        display.hideGauge();
    }
}

} // namespace tv
