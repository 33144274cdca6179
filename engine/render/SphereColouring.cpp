/*
 * Colours mesh cells as discs, each filled with the mean of the source pixels its marker disc
 * would uncover, without ever painting that marker. A parallel pass first samples what each disc
 * alone would show; the serial loop then takes the marker colours in order, accepts that sample or
 * samples the board again, and queues the final disc for both bitmaps. The pen and the set of
 * painted colours pass from cell to cell, so the loop cannot be reordered.
 */
#include "engine/render/SphereColouring.h"

#include "core/MeshTables.h"
#include "core/Numbers.h"
#include "engine/render/CellMarkerColor.h"
#include "engine/render/MosaicRenderer.h"
#include "engine/render/SampleWindow.h"
#include "engine/render/SphereDiscs.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/canvas/Raster.h"

#include <algorithm>
#include <opencv2/core/utility.hpp>
#include <unordered_set>
#include <vector>

namespace tv {

namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFFu;

inline std::uint32_t rgbOf(Color c) {
    return toPixel(c).value & kRgb;
}

// SampleCell's walk over the window just after the marker disc was drawn: a pixel inside the
// disc shows the marker; `shows(row, col, onOutline)` tells for the others (the outline in the
// pen, or the board as it was).
template <class Shows>
CellSample sampleAtDisc(int w, int h, const Bitmap32& source, int x, int y, int rim, const EllipseBox& disc,
                        int penWidth, Shows shows) {
    // The window is cut to both bitmaps and the rim, which keeps the row and column reads in
    // range: with x = 8 and rim 5 in a wide picture, the columns are 6, 8, ... 16.
    const SampleWindow win = SampleWindowOf(w, h, source.width(), source.height(), x, y, rim);
    SampleSum sum;
    for (int row = win.row0; row <= win.row1; row += SampleWindow::kStep) {
        const raster::EllipseRow er =
            !disc.empty() ? raster::ellipseRowOf(disc.x1, disc.y1, disc.x2, disc.y2, penWidth, row)
                          : raster::EllipseRow{};
        const std::uint32_t* src = source.scanLine(row);
        for (int col = win.col0; col <= win.col1; col += SampleWindow::kStep) {
            if (!er.inside(col) && !shows(row, col, er.holds(col))) continue;
            sum.add(Pixel32(src[col]));
        }
    }
    return sum.sample();
}

} // namespace

SphereInk SphereInkOf(const CellSample& sample, Color pen, bool outline, Color meshColor) {
    if (sample.count == 0) return {pen, kWhite};
    return {outline ? meshColor : sample.mean, sample.mean};
}

void ColourSpheres(MeshTables& mesh, Random& random, Bitmap32& result, Bitmap32& outsideMap,
                   const Bitmap32& source, const SphereColourSettings& settings, int lastEntry,
                   Progress& progress) {
    const int w = result.width(), h = result.height();
    if (lastEntry < 0 || result.isEmpty()) return;
    const DiscTarget onResult = DiscTargetOf(result), onOutside = DiscTargetOf(outsideMap);
    CanvasState& state = result.canvasState();
    const Pixel32 outsidePen = toPixel(outsideMap.canvasState().penColor);
    const Pixel32 outsideBrush = toPixel(outsideMap.canvasState().brushColor);
    auto inside = [&](int e) {
        const int x = mesh.CellX[std::size_t(e)], y = mesh.CellY[std::size_t(e)];
        return x >= 0 && x < w && y >= 0 && y < h;
    };
    // Uses the same corners and origin as the queued disc, so sampling and painting agree on the
    // pixels covered.
    auto discAt = [&](int e) {
        const int x = mesh.CellX[std::size_t(e)], y = mesh.CellY[std::size_t(e)],
                  r = mesh.CellR[std::size_t(e)];
        return EllipseBoxOf(x - r, y - r, x + r, y + r, onResult.originX, onResult.originY);
    };

    // What each cell samples when only its own disc shows its marker.
    std::vector<CellSample> ownDisc(std::size_t(lastEntry) + 1);
    // Each task writes only its own entry's slot and reads just the mesh and the source, not the
    // board, so the split cannot change a sample.
    cv::parallel_for_(cv::Range(0, lastEntry + 1), [&](const cv::Range& range) {
        for (int e = range.start; e < range.end; ++e)
            if (inside(e))
                ownDisc[std::size_t(e)] = sampleAtDisc(
                    w, h, source, mesh.CellX[std::size_t(e)], mesh.CellY[std::size_t(e)], settings.rim,
                    discAt(e), onResult.penWidth, [](int, int, bool) { return false; });
    });

    // Every colour on the board so far: the white ground and each drawn disc's pen and brush.
    Color pen = state.penColor, brush = state.brushColor;
    // Colours are not taken out once painted over: a stale one only costs a second sampling, while
    // a missing one would let ownDisc overlook matching pixels on the board.
    std::unordered_set<std::uint32_t> painted{rgbOf(kWhite), rgbOf(pen)};
    DiscBatch onResultDiscs(result, onResult), onOutsideDiscs(outsideMap, onOutside);

    for (int e = 0; e <= lastEntry; ++e) {
        if (progress.cancelled()) break;
        progress.pump();
        if (!inside(e)) continue;
        const int x = mesh.CellX[std::size_t(e)], y = mesh.CellY[std::size_t(e)],
                  r = mesh.CellR[std::size_t(e)];
        // Taken here and not in the parallel pass, because the counter and the random source must
        // be used in entry order, by inside entries only.
        const Color marker = CellMarkerColor(mesh.CellColorCounter, random, settings.colorMode);
        const std::uint32_t m = rgbOf(marker);
        CellSample sample;
        if (painted.count(m) != 0) {
            // The marker may show outside its disc too: sample the board as the order leaves it.
            onResultDiscs.paint();
            // The marker disc's outline would be in the pen left by the previous cell, so its
            // pixels count only when that pen equals the marker.
            const bool penShows = rgbOf(pen) == m;
            const Bitmap32& board = result;
            sample = sampleAtDisc(w, h, source, x, y, settings.rim, discAt(e), onResult.penWidth,
                                  [&](int row, int col, bool onOutline) {
                                      return onOutline ? penShows : (board.scanLine(row)[col] & kRgb) == m;
                                  });
        } else {
            sample = ownDisc[std::size_t(e)];
        }
        const SphereInk ink = SphereInkOf(sample, pen, settings.sphereOutline, settings.meshColor);
        pen = ink.pen;
        brush = ink.brush;
        onResultDiscs.add({x - r, y - r, x + r, y + r, toPixel(pen), toPixel(brush)});
        onOutsideDiscs.add({x - r, y - r, x + r, y + r, outsidePen, outsideBrush});
        painted.insert(rgbOf(pen));
        painted.insert(rgbOf(brush));
        if (e % 3 == 0 && !progress.quiet()) progress.setGauge(e);
    }
    onResultDiscs.paint();
    onOutsideDiscs.paint();
    // Also reached after a cancel. The queued discs carry their own colours, so the bitmap's state
    // is needed only once, at the end.
    state.penColor = pen;
    state.brushColor = brush;
    state.brushStyle = BrushStyle::Solid;
}

} // namespace tv
