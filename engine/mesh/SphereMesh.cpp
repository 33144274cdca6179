#include "engine/mesh/SphereMesh.h"
#include "core/TextKeys.h"
#include "engine/mesh/MeshSetup.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "engine/render/CellMarkerColor.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFFu;

Bitmap32& preparedBoard(App& app, const MeshSettings& settings) {
    PrepareMeshBoard(app, settings, app.bitmaps.ResultBmp, app.mesh.BoardWidth, app.mesh.BoardHeight);
    return app.bitmaps.ResultBmp; // drawn at its cropped size
}

} // namespace

SphereBoard::SphereBoard(App& app, const MeshSettings& settings, const MeshDisplay& display)
    : work(StartMeshWork(app, display, 17, 16)), bw(app.mesh.BoardWidth), bh(app.mesh.BoardHeight),
      rim(app.pictures.RimWidth), area(SphereAreaOf(app.bitmaps.WorkSourceBmp, bw, bh)),
      picture(app.flags.PictureLoaded), canvas(preparedBoard(app, settings)) {
    canvas.setPenWidth(settings.lineWidth);
}

SphereArea SphereAreaOf(const Bitmap32& workSource, int bw, int bh) {
    if (workSource.isEmpty()) return {bw, bh};
    const float sw = float(workSource.width()), sh = float(workSource.height());
    if (sw / sh > 1.0f) return {bw, Round(sh / sw * float(bw))};
    return {Round(sw / sh * float(bh)), bh};
}

SphereDisc RandomSphereDisc(Random& random, SphereArea area, int bw, int bh, int rim, int rMin,
                            float spread) {
    SphereDisc d;
    d.x = (bw - area.pw) / 2 + rim + rMin + random(area.pw - 2 * (rMin + rim));
    d.y = (bh - area.ph) / 2 + rim + rMin + random(area.ph - 2 * (rMin + rim));
    d.r = Round(float(rMin) * (float(random(Round(spread) * 3)) / 10.0f + 1.0f));
    return d;
}

QString CoverageCaption(const App& app, int percent) {
    return app.texts.variable(keys::Coverage) + QStringLiteral(" = %1").arg(percent) + QStringLiteral("%");
}

SphereLayout SphereLayoutOf(int bw, int bh, int gridCellSize, int p1, int p2, int p3, int p4) {
    SphereLayout l;
    l.rMin = Round(float(p1) / 20.0f * float(std::min(bw, bh)) / 500.0f) + 4;
    l.maxHits = float(p2) / 10.0f;
    const float cell = float(std::max(gridCellSize, 1));
    l.attempts = Round(float(bw) * float(bh) * 4.0f / (cell * cell));
    l.spread = float(p3) / 10.0f;
    l.probes = float(p4) / 10.0f;
    return l;
}

void CreateSpheres(App& app, const MeshSettings& settings, const MeshDisplay& display, MeshGrids&) {
    SphereBoard board(app, settings, display);
    WorkProgress& work = board.work;
    Canvas& canvas = board.canvas;
    MeshTables& mesh = app.mesh;
    const int bw = board.bw, bh = board.bh;
    // Discs accepted so far, in their marker colours: what the probes test against.
    Bitmap32 coverage(bw, bh);
    Canvas coverCanvas(coverage);

    const SphereLayout l =
        SphereLayoutOf(bw, bh, mesh.GridCellSize, settings.p[0], settings.p[1], settings.p[2], settings.p[3]);
    const int probeCount = Round(l.probes + 4.0f);
    const float angleStep = 2.0f * std::numbers::pi_v<float> / (l.probes + 4.0f);
    if (!work.quiet()) display.showGauge(l.attempts);

    int accepted = 0;
    float covered = 0.0f;
    for (int t = 1; t <= l.attempts; ++t) {
        const SphereDisc d = RandomSphereDisc(app.random, board.area, bw, bh, board.rim, l.rMin, l.spread);
        int r = d.r;
        int hits = 0;
        do {
            hits = 0;
            float angle = 0.0f;
            for (int k = 0; k < probeCount; ++k) {
                const int px = Round(float(d.x) + float(r) * std::sin(angle));
                const int py = Round(float(d.y) + float(r) * std::cos(angle));
                if (!coverage.contains(px, py) || (coverage.scanLine(py)[px] & kRgb) != kRgb) ++hits;
                angle += angleStep;
            }
            --r;
            if (work.cancelled()) return;
        } while (float(hits) > l.maxHits && r >= l.rMin);

        if (float(hits) <= l.maxHits) {
            ++accepted;
            mesh.ensureCells(accepted);
            mesh.CellX[std::size_t(accepted)] = d.x;
            mesh.CellY[std::size_t(accepted)] = d.y;
            mesh.CellR[std::size_t(accepted)] = r;
            covered += std::numbers::pi_v<float> * float(r) * float(r);
            const Color colour = CellMarkerColor(app, settings.colorMode);
            coverCanvas.setPen(colour);
            coverCanvas.setBrush(colour);
            coverCanvas.ellipse(d.x - r, d.y - r, d.x + r, d.y + r);
            if (work.cancelled()) return;
            if (board.picture) {
                canvas.setPenColor(kBlack);
                canvas.setBrush(kWhite);
            } else {
                canvas.setBrush(colour);
                canvas.setPenColor(colour);
            }
            canvas.ellipse(d.x - r, d.y - r, d.x + r, d.y + r);
        }
        if (!work.quiet()) display.setGauge(t);
        work.pump();
    }

    mesh.CellCount = accepted;
    const float boardArea = float(bw) * float(bh);
    const int pct = boardArea > 0.0f ? Round(covered / boardArea * 100.0f) : 0;
    display.showCoverage(CoverageCaption(app, pct));
}

} // namespace tv
