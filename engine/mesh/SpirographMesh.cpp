#include "engine/mesh/SpirographMesh.h"
#include "core/Numbers.h"
#include "core/state/WorkBitmaps.h"
#include "engine/boards/ExtractDrawGrid32.h"
#include "engine/mesh/MeshSetup.h"
#include "platform/graphics/canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

SpirographLayout SpirographLayoutOf(int side, const MeshSettings& settings) {
    SpirographLayout l;
    l.bs = float(side) / 600.0f;
    l.hs = float(settings.p[5]) / 20.0f + 1.0f;
    l.outer = float(settings.p[0]) * l.bs;
    l.inner = float(settings.p[1]) * l.bs;
    l.offset = float(settings.p[2]) * l.bs;
    l.step = float(settings.p5Max - settings.p[4] + 1) / 400.0f;
    // A step of zero or less would never advance the angle: no curve then.
    l.n = l.step > 0.0f ? std::max(Round(float(settings.p[3]) * 2.0f * std::numbers::pi_v<float> / l.step), 0)
                        : 0;
    return l;
}

void CreateSpirograph(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                      MeshGrids&) {
    Progress& work = StartMeshWork(display, 18, 256);

    MeshTables& mesh = parts.mesh;
    const int bw = mesh.BoardWidth, bh = mesh.BoardHeight;
    Bitmap32& bmp = parts.bitmaps.ResultBmp;
    PrepareSquareBoard(parts.render, bmp, bw, bh); // its fills and extraction see the whole board
    Canvas canvas(bmp);
    // A white board in a black frame, drawn with the pen width the board had.
    canvas.setPenColor(kBlack);
    canvas.setBrush(kWhite);
    canvas.rectangle(0, 0, bw, bh);
    canvas.setPenWidth(settings.lineWidth);

    const SpirographLayout l = SpirographLayoutOf(std::min(bmp.width(), bmp.height()), settings);
    if (l.inner == 0.0f) return;
    const float cx = float(Round(float(bw) / 2.0f)), cy = float(Round(float(bh) / 2.0f));
    const float ratio = (l.outer + l.inner) / l.inner;
    const float arm = l.hs * (l.outer + l.inner), pen = l.hs * (l.inner + l.offset);
    float theta = 0.0f;
    int firstX = 0, firstY = 0;
    for (int i = 0; i <= l.n; ++i) {
        theta += l.step;
        const int x = Round(cx + arm * std::cos(theta) - pen * std::cos(ratio * theta));
        const int y = Round(cy + arm * std::sin(theta) - pen * std::sin(ratio * theta));
        if (i == 0) {
            firstX = x, firstY = y;
            canvas.moveTo(x, y);
        } else {
            canvas.lineTo(x, y);
        }
        if (work.cancelled()) return;
        work.pump();
    }
    // Only the drawn curve matters: the extraction rebuilds the table. Entry 0 keeps the first
    // curve point, which lies on the curve.
    mesh.setCentre(firstX, firstY);
    ExtractDrawGrid32(mesh, parts.random, parts.flags, bmp, settings.colorMode, display);
}

} // namespace tv
