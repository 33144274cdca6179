/*
 * Builds the circular mesh: rings of cells around a shiftable centre, outlined on the result
 * bitmap and entered in the cell table. The ring count is fixed up front from the first ring
 * width; each ring then picks its own cell count and start angle. Width w and factor c carry over
 * from ring to ring, so rings must be built from the centre outwards.
 */
#include "engine/mesh/CircularMesh.h"
#include "core/Numbers.h"
#include "core/state/ShellState.h"
#include "core/state/WorkBitmaps.h"
#include "engine/mesh/MeshSetup.h"
#include "platform/graphics/canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

// Half the diagonal plus both shifts bounds the distance from the centre to the farthest corner.
// An unshifted 600 board with rings 6 wide gives 424.3 / 6 = 70.7, so 71. The negated test also
// turns away NaN.
int CircularRingCount(int w, int shiftX, int shiftY, float ringWidth) {
    if (!(ringWidth > 0.0f)) return 0;
    return Round(
        (float(w) * std::numbers::sqrt2_v<float> / 2.0f + float(std::abs(shiftX)) + float(std::abs(shiftY))) /
        ringWidth);
}

void CreateCircularMesh(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                        MeshGrids&) {
    Progress& work = StartMeshWork(display, 12, 1);

    MeshTables& mesh = parts.mesh;
    const int p1 = settings.p[0], p2 = settings.p[1], p5 = settings.p[4], p6 = settings.p[5];
    const float t = float(p2) / 10.0f;
    const float r0 = float(p1) / 10.0f + 2.0f;
    const float q = float(p5) / 10.0f;
    const float g = p6 < 0 ? float(p6) / 10000.0f + 1.0f : float(p6) / 1000.0f + 1.0f;
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

    const int bw = mesh.BoardWidth;
    Bitmap32& bmp = parts.bitmaps.ResultBmp;
    PrepareMeshBoard(parts, settings, bmp, bw, bw); // drawn at its cropped size
    Canvas canvas(bmp);
    canvas.setPen(kBlack, settings.lineWidth);

    float w = 3.0f * r0;
    float c = 1.0f;
    const int shiftX = parts.shell.CentreShiftX, shiftY = parts.shell.CentreShiftY;
    const float cx = float(bw) / 2.0f + float(shiftX);
    const float cy = float(bw) / 2.0f - float(shiftY);
    mesh.clearCells();
    mesh.setCentre(Round(cx), Round(cy));

    const int rings = CircularRingCount(bw, shiftX, shiftY, w);
    for (int k = 0; k <= rings; ++k) {
        // For q above 0 the cell count climbs towards rings; k = 0 gives grow = 0, hence the floor
        // of 6 below.
        const float grow = q > 0.0f ? 1.0f - std::exp(-float(k) / (q + 1.0f)) : 1.0f;
        int n = q <= 0.0f ? rings : std::max(Round(float(rings) * grow), 6);
        if (settings.keepShape) {
            const int v = Round((r0 * c + w * float(k)) * kTwoPi / w);
            if (n < v) n = v;
        }
        n = std::max(n, 1); // a board too small for a ring still gets one cell
        const float d = kTwoPi / float(n);
        float theta = 0.0f;
        if (k % 2 == 0) {
            // p2 = 0 turns even rings by one whole step, p2 = 100 by 1.5 steps: half a cell
            // against an odd ring of equal count.
            theta = d * (t / 20.0f + 1.0f);
            if (q > 0.0f) theta *= grow;
        }
        const float w2 = w * g;
        const float ri = r0 * c + w * float(k);
        // The next ring uses w2 and k + 1 for its inner radius, so it meets this edge except for
        // the change in c.
        const float ro = r0 * c + w2 * float(k + 1);
        mesh.reserveCells(mesh.CellCount + n + 1);
        for (int s = 0; s <= n; ++s) {
            const float x1 = cx + ri * std::sin(theta), y1 = cy + ri * std::cos(theta);
            const float x2 = cx + ro * std::sin(theta), y2 = cy + ro * std::cos(theta);
            const float x3 = cx + ro * std::sin(theta + d), y3 = cy + ro * std::cos(theta + d);
            const float x4 = cx + ri * std::sin(theta + d), y4 = cy + ri * std::cos(theta + d);
            // Strokes one side and the inner edge; the neighbouring cell supplies the other side,
            // the next ring the outer edge.
            canvas.moveTo(Round(x3), Round(y3));
            canvas.lineTo(Round(x4), Round(y4));
            canvas.lineTo(Round(x1), Round(y1));
            const float left = std::min({x1, x2, x3, x4}), right = std::max({x1, x2, x3, x4});
            const float top = std::min({y1, y2, y3, y4}), bottom = std::max({y1, y2, y3, y4});
            theta += d;
            mesh.addCell(Round((left + right) / 2.0f), Round((top + bottom) / 2.0f));
        }
        w = w2;
        c = std::cos(d / 2.0f);
        if (work.cancelled()) return;
        work.pump();
    }
}

} // namespace tv
