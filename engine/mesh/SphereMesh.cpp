/*
 * Packs discs onto a board by trial: each attempt draws a random centre and start radius, then
 * shrinks the ring until few enough probe points fall on discs already placed, or gives up.
 * SphereBoard must be built first, because it starts the progress work, measures the picture's
 * footprint and prepares ResultBmp. SphereLayoutOf turns the settings into sizes, and
 * RandomSphereDisc supplies the candidates. An accepted disc goes to three places: the cell table,
 * the coverage bits that later probes read, and the batch that paints the board. Probes read the
 * bits and not the bitmap, so they do not depend on when the batch paints.
 */
#include "engine/mesh/SphereMesh.h"
#include "core/TextKeys.h"
#include "engine/mesh/MeshSetup.h"

#include "core/LanguageTables.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/state/PictureState.h"
#include "core/state/ProgramFlags.h"
#include "core/state/WorkBitmaps.h"
#include "engine/render/CellMarkerColor.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/canvas/Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tv {

namespace {

// The board's covered pixels, one bit each: a disc covers the pixels it is drawn with (the
// rows of raster::ellipseRowOf), and a probe outside the board counts as covered.
class CoverageBits {
public:
    // Each row starts on a fresh 64-bit word, so a board 100 pixels wide takes two words per row.
    // Negative sizes become zero, which makes hit() answer true everywhere.
    CoverageBits(int w, int h)
        : w_(std::max(w, 0)), h_(std::max(h, 0)), words_((std::size_t(w_) + 63) / 64),
          bits_(words_ * std::size_t(h_), 0) {}

    // Marks the disc inside the box (x1, y1)-(x2, y2), row by row, with each row's span clipped to
    // the board.
    void add(int x1, int y1, int x2, int y2) {
        const int ya = std::max(y1, 0), yb = std::min(y2, h_);
        for (int y = ya; y < yb; ++y) {
            const raster::EllipseRow row = raster::ellipseRowOf(x1, y1, x2, y2, 0, y);
            const int lo = std::max(row.lo, 0), hi = std::min(row.hi, w_ - 1);
            if (lo > hi) continue;
            std::uint64_t* line = bits_.data() + std::size_t(y) * words_;
            const std::size_t a = std::size_t(lo) / 64, b = std::size_t(hi) / 64;
            // The masks keep bits lo and up in the first word, and bits up to hi in the last. A
            // span of 70 to 130 covers bits 6 to 63 of word 1 and bits 0 to 2 of word 2.
            const std::uint64_t first = ~std::uint64_t(0) << (lo % 64);
            const std::uint64_t last = ~std::uint64_t(0) >> (63 - hi % 64);
            if (a == b) {
                // With both ends in one word, only the overlap of the two masks belongs to the
                // span.
                line[a] |= first & last;
                continue;
            }
            line[a] |= first;
            for (std::size_t k = a + 1; k < b; ++k)
                line[k] = ~std::uint64_t(0);
            line[b] |= last;
        }
    }
    bool hit(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return true;
        return (bits_[std::size_t(y) * words_ + std::size_t(x) / 64] >> (x % 64)) & 1u;
    }

private:
    int w_, h_;
    std::size_t words_;
    std::vector<std::uint64_t> bits_;
};

Bitmap32& preparedBoard(const MosaicParts& parts, const MeshSettings& settings) {
    Bitmap32& board = parts.bitmaps.ResultBmp;
    PrepareMeshBoard(parts, settings, board, parts.mesh.BoardWidth, parts.mesh.BoardHeight);
    return board; // drawn at its cropped size
}

} // namespace

// Members initialise in the order they are declared, so the work starts before the board is
// prepared, and the canvas opens on ResultBmp only after preparedBoard has run.
SphereBoard::SphereBoard(const MosaicParts& parts, const MeshSettings& settings, Progress& display)
    : work(StartMeshWork(display, 17, 16)), bw(parts.mesh.BoardWidth), bh(parts.mesh.BoardHeight),
      rim(parts.pictures.RimWidth), area(SphereAreaOf(parts.bitmaps.WorkSourceBmp, bw, bh)),
      picture(parts.flags.PictureLoaded), canvas(preparedBoard(parts, settings)) {
    canvas.setPenWidth(settings.lineWidth);
}

PaintedDisc SphereBoard::disc(int x, int y, int r, Color marker) {
    if (picture) {
        canvas.setPenColor(kBlack);
        canvas.setBrush(kWhite);
    } else {
        canvas.setBrush(marker);
        if (markerPenWidth > 0)
            canvas.setPen(marker, markerPenWidth);
        else
            canvas.setPenColor(marker);
    }
    // The colours are read back from the canvas, so the batched disc gets what the canvas state
    // holds after the branches above.
    return {x - r, y - r, x + r, y + r, toPixel(canvas.state().penColor), toPixel(canvas.state().brushColor)};
}

// The longer side of the picture fills the board and the other follows the aspect: an 800 x 400
// source on a 500 x 500 board gives 500 x 250.
SphereArea SphereAreaOf(const Bitmap32& workSource, int bw, int bh) {
    if (workSource.isEmpty()) return {bw, bh};
    const float sw = float(workSource.width()), sh = float(workSource.height());
    if (sw / sh > 1.0f) return {bw, Round(sh / sw * float(bw))};
    return {Round(sw / sh * float(bh)), bh};
}

// The three draws come from one generator in a fixed order, so reordering them changes the pattern
// a given random state produces.
SphereDisc RandomSphereDisc(Random& random, SphereArea area, int bw, int bh, int rim, int rMin,
                            float spread) {
    SphereDisc d;
    d.x = (bw - area.pw) / 2 + rim + rMin + random(area.pw - 2 * (rMin + rim));
    d.y = (bh - area.ph) / 2 + rim + rMin + random(area.ph - 2 * (rMin + rim));
    // The radius is rMin times one plus a tenth of the draw: with rMin 14, a draw of 15 gives a
    // factor of 2.5 and a radius of 35.
    d.r = Round(float(rMin) * (float(random(Round(spread) * 3)) / 10.0f + 1.0f));
    return d;
}

QString CoverageCaption(const LanguageTables& texts, int percent) {
    return texts.variable(keys::Coverage) + QStringLiteral(" = %1").arg(percent) + QStringLiteral("%");
}

SphereLayout SphereLayoutOf(int bw, int bh, int gridCellSize, int p1, int p2, int p3, int p4) {
    SphereLayout l;
    // The radius scales with the shorter board side, plus a fixed 4: p1 = 100 on a side of 1000
    // gives 10 + 4 = 14.
    l.rMin = Round(float(p1) / 20.0f * float(std::min(bw, bh)) / 500.0f) + 4;
    l.maxHits = float(p2) / 10.0f;
    // At least 1, since the attempts divide by its square. A 1000 x 1000 board with cells of 20
    // gets 10000 attempts.
    const float cell = float(std::max(gridCellSize, 1));
    l.attempts = Round(float(bw) * float(bh) * 4.0f / (cell * cell));
    l.spread = float(p3) / 10.0f;
    l.probes = float(p4) / 10.0f;
    return l;
}

void CreateSpheres(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                   MeshGrids&) {
    SphereBoard board(parts, settings, display);
    Progress& work = board.work;
    MeshTables& mesh = parts.mesh;
    const int bw = board.bw, bh = board.bh;
    // Discs accepted so far: what the probes test against.
    CoverageBits coverage(bw, bh);

    const SphereLayout l =
        SphereLayoutOf(bw, bh, mesh.GridCellSize, settings.p[0], settings.p[1], settings.p[2], settings.p[3]);
    const int probeCount = Round(l.probes + 4.0f);
    const float angleStep = 2.0f * std::numbers::pi_v<float> / (l.probes + 4.0f);
    // The probes' directions, the same angles every ring takes.
    std::vector<float> sines(std::size_t(std::max(probeCount, 0))), cosines(sines.size());
    float angle = 0.0f;
    for (std::size_t k = 0; k < sines.size(); ++k) {
        sines[k] = std::sin(angle);
        cosines[k] = std::cos(angle);
        angle += angleStep;
    }
    if (!work.quiet()) display.showGauge(l.attempts);
    // The accepted discs depend only on the grid: they are painted on the board in batches.
    Bitmap32& result = parts.bitmaps.ResultBmp;
    DiscBatch boardDiscs(result, DiscTargetOf(result));

    int accepted = 0;
    float covered = 0.0f;
    for (int t = 1; t <= l.attempts; ++t) {
        const SphereDisc d = RandomSphereDisc(parts.random, board.area, bw, bh, board.rim, l.rMin, l.spread);
        int r = d.r;
        int hits = 0;
        // Shrinks the ring one pixel at a time. With a start of 20 and rMin 14, radii 20 down to
        // 14 are tried, and failure at 14 drops the disc.
        do {
            hits = 0;
            for (std::size_t k = 0; k < sines.size(); ++k) {
                const int px = Round(float(d.x) + float(r) * sines[k]);
                const int py = Round(float(d.y) + float(r) * cosines[k]);
                // Only whether the hits pass the allowance matters: the rest of the ring can wait.
                if (coverage.hit(px, py) && float(++hits) > l.maxHits) break;
            }
            // Runs after a passing ring too, so the stored radius is one less than the one tested:
            // a ring that passes at 20 is kept as 19.
            --r;
            if (work.cancelled()) return;
        } while (float(hits) > l.maxHits && r >= l.rMin);

        // Decided by the hits and not by r, because a ring that passes at rMin also leaves r below
        // rMin.
        if (float(hits) <= l.maxHits) {
            ++accepted;
            // Cells count from 1, so the table must reach index accepted before the writes below.
            mesh.ensureCells(accepted);
            mesh.CellX[std::size_t(accepted)] = d.x;
            mesh.CellY[std::size_t(accepted)] = d.y;
            mesh.CellR[std::size_t(accepted)] = r;
            // Adds whole disc areas, so where the allowance lets discs overlap, the shared part
            // counts for both.
            covered += std::numbers::pi_v<float> * float(r) * float(r);
            const Color colour = CellMarkerColor(mesh.CellColorCounter, parts.random, settings.colorMode);
            // Must precede the next attempt, whose probes have to see this disc.
            coverage.add(d.x - r, d.y - r, d.x + r, d.y + r);
            if (work.cancelled()) return;
            boardDiscs.add(board.disc(d.x, d.y, r, colour));
        }
        if (!work.quiet()) display.setGauge(t);
        work.pump();
    }

    mesh.CellCount = accepted;
    const float boardArea = float(bw) * float(bh);
    const int pct = boardArea > 0.0f ? Round(covered / boardArea * 100.0f) : 0;
    display.showCoverage(CoverageCaption(parts.texts, pct));
}

} // namespace tv
