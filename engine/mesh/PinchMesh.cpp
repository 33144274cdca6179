/*
 * Warps a regular grid around the board's centre and derives one cell from each grid square. The
 * points come first, in parallel, as each depends only on its own indices; the midpoints follow
 * serially, since they read neighbouring points and add cells in column order. The grids must
 * already be sized and the board dimensions set.
 */
#include "engine/mesh/PinchMesh.h"
#include "core/Numbers.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <cmath>

namespace tv {

void CreatePinchMesh(MeshTables& mesh, const MeshSettings& settings, Progress& display, MeshGrids& g) {
    Progress& work = StartMeshWork(display, 11, 8);

    const float e = float(settings.p[0]) / 10.0f;
    const float f = float(settings.p[1]) / 5.0f + 10.0f;
    mesh.CellColorCounter = 0;
    mesh.clearCells();

    const int n = mesh.MeshCols;
    if (n < 2 || !g.MeshX.inside(n, n) || !g.MidX.inside(n, n)) return;
    const float w = float(mesh.BoardWidth), h = float(mesh.BoardHeight);
    const float cx = w / 2.0f, cy = h / 2.0f;
    mesh.reserveCells((n - 1) * (n - 1));
    // The points side by side, a column of the grid at a time; then the cells in their order.
    cv::parallel_for_(cv::Range(1, n + 1), [&](const cv::Range& columns) {
        for (int i = columns.start; i < columns.end; ++i) {
            for (int j = 1; j <= n; ++j) {
                const float x = float(i - 1) * w / float(n - 1);
                const float y = float(j - 1) * h / float(n - 1);
                float r = std::hypot(x - cx, y - cy);
                // Distance from the centre to the board's edge beyond the point, bounded by the corner.
                const float edge = std::min(std::sqrt(cy * cy + (cy - y) * (cy - y)),
                                            std::sqrt((cx - x) * (cx - x) + cx * cx));
                const float phi = std::atan2(cy - y, cx - x);
                const bool border = i == 1 || j == 1 || i == n || j == n;
                if (!border && r != 0.0f) {
                    // With p[1] = 100, f is 30: k is 22 at r = w / 2 and stays at 10 from r = w /
                    // 5 inwards. The floor keeps the divisor below away from zero.
                    float k = f - 4.0f * w / r;
                    k = std::max(std::min(k, f), 10.0f);
                    // Inside the border r / edge is below 1, so a positive e pulls points inwards,
                    // a negative one pushes them outwards and zero leaves them.
                    r = r * std::pow(r / edge, e / k);
                }
                // Sine goes with x here, so the axes swap and flip: the point computed at (0, 0)
                // lands on (w, h).
                g.MeshX(i, j) = cx + r * std::sin(phi);
                g.MeshY(i, j) = cy + r * std::cos(phi);
            }
        }
    });
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (i >= 2 && j >= 2) {
                g.MidX(i, j) = (g.MeshX(i, j) + g.MeshX(i - 1, j - 1)) / 2.0f;
                g.MidY(i, j) = (g.MeshY(i, j - 1) + g.MeshY(i - 1, j)) / 2.0f;
                mesh.addCell(Round(g.MidX(i, j)), Round(g.MidY(i, j)));
            }
            if (work.cancelled()) return;
        }
    }
}

} // namespace tv
