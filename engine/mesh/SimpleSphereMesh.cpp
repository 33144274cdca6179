/*
 * Scatters randomly placed discs over the board, records each as a cell and reports how much of
 * the board they cover. The sliders first give a smallest radius and a disc count; one loop then
 * draws each disc's place and colour and queues it for both the board and a quarter-size map.
 * Overlaps are not rejected, so the coverage is measured on the map, not summed from the radii.
 */
#include "engine/mesh/SimpleSphereMesh.h"
#include "engine/mesh/MeshSetup.h"
#include "engine/mesh/SphereMesh.h"

#include "core/Numbers.h"
#include "core/state/WorkBitmaps.h"
#include "engine/render/CellMarkerColor.h"
#include "engine/render/SphereDiscs.h"
#include "platform/graphics/canvas/Canvas.h"

#include <algorithm>

namespace tv {

SphereLayout SimpleSphereLayoutOf(int bw, int bh, int p1, int p2, int p3) {
    SphereLayout l;
    l.spread = float(p3) / 10.0f;
    l.rMin = Round(float(p1) / 20.0f * float(std::min(bw, bh)) / 300.0f) + 8;
    l.density = (float(p2) + 10.0f) / 220.0f * (8.0f - float(p3) * 7.0f / 100.0f);
    // For a 600 x 600 board with p1 = 20, p2 = 100 and p3 = 0, rMin is 10 and density 4, giving
    // 14400 discs; p3 = 100 cuts that to 1800. A negative density gives none.
    l.attempts = std::max(Round(l.density * float(bw) * float(bh) / (float(l.rMin) * float(l.rMin))), 0);
    return l;
}

void CreateSimpleSpheres(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                         MeshGrids&) {
    SphereBoard board(parts, settings, display);
    board.markerPenWidth = 3;
    Progress& work = board.work;
    MeshTables& mesh = parts.mesh;
    const int bw = board.bw, bh = board.bh;
    // A quarter-size map of the covered area, white discs on black.
    Bitmap32 quarter(bw / 4, bh / 4, Pixel32(0xFF000000u));
    Canvas quarterCanvas(quarter);
    quarterCanvas.setPen(kWhite);
    quarterCanvas.setBrush(kWhite);

    const SphereLayout l = SimpleSphereLayoutOf(bw, bh, settings.p[0], settings.p[1], settings.p[2]);
    if (!work.quiet()) display.showGauge(l.attempts);
    mesh.ensureCells(l.attempts);

    // The discs do not depend on the board: they are decided one after the other and painted in
    // batches (the quarter map only measures the coverage at the end).
    Bitmap32& result = parts.bitmaps.ResultBmp;
    DiscTarget onBoard = DiscTargetOf(result);
    if (!board.picture) onBoard.penWidth = board.markerPenWidth;
    DiscBatch boardDiscs(result, onBoard), quarterDiscs(quarter, DiscTargetOf(quarter));
    const Pixel32 white = toPixel(kWhite);
    for (int i = 1; i <= l.attempts; ++i) {
        // The disc and its colour both take parts.random, so swapping these calls could change the
        // layout.
        const SphereDisc d = RandomSphereDisc(parts.random, board.area, bw, bh, board.rim, l.rMin, l.spread);
        mesh.CellX[std::size_t(i)] = d.x;
        mesh.CellY[std::size_t(i)] = d.y;
        mesh.CellR[std::size_t(i)] = d.r;
        const Color colour = CellMarkerColor(mesh.CellColorCounter, parts.random, settings.colorMode);
        if (work.cancelled()) return;
        boardDiscs.add(board.disc(d.x, d.y, d.r, colour));
        quarterDiscs.add({(d.x - d.r) / 4, (d.y - d.r) / 4, (d.x + d.r) / 4, (d.y + d.r) / 4, white, white});
        if (!work.quiet()) display.setGauge(i);
        work.pump();
    }
    // The map is read just below, so its queued discs must be painted first.
    quarterDiscs.paint();

    // A cancelled run returns before this count is set.
    mesh.CellCount = l.attempts;
    long long lit = 0;
    for (int y = 0; y < quarter.height(); ++y) {
        const std::uint32_t* row = quarter.scanLine(y);
        for (int x = 0; x < quarter.width(); ++x)
            lit += (row[x] & 0xFFu) != 0;
    }
    const double boardArea = double(bw) * double(bh);
    // One map pixel stands for 16 board pixels, hence 16 * 100: 11250 lit pixels on a 600 x 600
    // board give 50 percent.
    const int pct = boardArea > 0.0 ? Round(double(lit) * 1600.0 / boardArea) : 0;
    display.showCoverage(CoverageCaption(parts.texts, pct));
}

} // namespace tv
