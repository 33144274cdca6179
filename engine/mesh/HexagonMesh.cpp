/*
 * Builds the honeycomb from a jittered lattice of points stored row by row from index 1.
 * Neighbouring hexagons share lattice points, so the jitter bends their common edges without
 * opening gaps. One walk over the lattice serves both the count that reserves the cell table and
 * the drawing, which keeps the two in step. Each hexagon spans four lattice rows, and its seed
 * goes into the cell table.
 */
#include "engine/mesh/HexagonMesh.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/state/WorkBitmaps.h"
#include "engine/mesh/MeshSetup.h"
#include "platform/graphics/canvas/Canvas.h"

#include <vector>

namespace tv {

namespace {

// Visits the hexagons of the two passes over a lattice of `points` points with `cols` columns.
// fn(k, passB) gets the hexagon's first lattice point (1-based) and returns false to stop.
// Every index a hexagon touches (k - 1 + cols .. k + 3 cols) lies within 1..points.
template <typename Fn> bool forEachHexagon(int points, int cols, Fn&& fn) {
    if (cols < 1) return true;
    int k = 0;
    // Each round advances k by four rows. The first pass starts on row 1 of the four, the second
    // on row 3 from column 2, so its hexagons fit between those of the first.
    while (k + 2 * cols + 4 <= points) {
        for (int c = 1; c < cols; ++c) {
            ++k;
            if (!fn(k, false)) return false;
        }
        k += cols + 2;
        if (k + 2 * cols + 4 <= points) {
            for (int c = 1; c < cols; ++c) {
                ++k;
                if (!fn(k, true)) return false;
            }
        }
        k += cols;
    }
    return true;
}

int half(int a, int b) {
    return Round(float(a + b) / 2.0f);
}

} // namespace

HexagonLayout HexagonLayoutOf(int w, int p1, int p2, int p3) {
    HexagonLayout l;
    // With w = 600, p1 = 100, p2 = 10 and p3 = 0: s = 24, h = 24 * 0.875 = 21, rows = 28.6 rounded
    // to 29 and raised to 30, cols = 612 / 48 rounded to 13, jitter = 3.
    l.s = Round((float(p1) / 10.0f + 2.0f) * 2.0f);
    l.h = Round(float(l.s) * ((float(p3) + 100.0f) / 160.0f + 0.25f));
    if (l.h < 1) l.h = 1;
    l.rows = Round(float(w) / float(l.h));
    // The walk's bounds tests rely on an even row count: with three rows left they could pass
    // although a hexagon needs four.
    if (l.rows % 2 != 0) ++l.rows;
    l.cols = Round((float(w) + float(l.s) / 2.0f) / (2.0f * float(l.s)));
    l.jitter = Round(float(l.s) * (float(p2) / 10.0f + 1.0f) / 16.0f);
    if (w <= 0) l.rows = l.cols = 0;
    return l;
}

int HexagonCount(int rows, int cols) {
    int n = 0;
    // For 6 rows of 4 points, each pass runs once with 3 hexagons, giving 6.
    forEachHexagon(rows * cols, cols, [&n](int, bool) {
        ++n;
        return true;
    });
    return n;
}

void CreateHexagonMesh(const MosaicParts& parts, const MeshSettings& settings, Progress& display,
                       MeshGrids&) {
    Progress& work = StartMeshWork(display, 14, 256);

    MeshTables& mesh = parts.mesh;
    const int w = mesh.BoardWidth;
    Bitmap32& bmp = parts.bitmaps.ResultBmp;
    PrepareMeshBoard(parts, settings, bmp, w, w); // drawn at its cropped size
    Canvas canvas(bmp);
    canvas.setPen(kBlack, settings.lineWidth);

    const HexagonLayout l = HexagonLayoutOf(w, settings.p[0], settings.p[1], settings.p[2]);
    const int cols = l.cols, j = l.jitter;
    const int points = l.points();
    // The lattice is sized to the build, 1-based.
    std::vector<int> px(std::size_t(points) + 1, 0), py(std::size_t(points) + 1, 0);
    int n = 0;
    for (int r = 1; r <= l.rows; ++r) {
        // Rows 1 and 4 of each four shift by half a hexagon, which puts the top and bottom points
        // midway between the side points of rows 2 and 3.
        const float o = (r % 4 == 0 || r % 4 == 1) ? float(l.s) : 0.0f;
        for (int c = 1; c <= cols; ++c) {
            ++n;
            // The x jitter is drawn first.
            px[std::size_t(n)] =
                Round((float(c) - 0.6f) * 2.0f * float(l.s) + o + float(parts.random(2 * j) - j));
            py[std::size_t(n)] = Round((float(r) - 0.6f) * float(l.h) + float(parts.random(2 * j) - j));
            if (work.cancelled()) return;
        }
        work.pump();
    }

    const int count = HexagonCount(l.rows, cols);
    mesh.reserveCells(count);
    int cells = 0;
    auto draw = [&](std::initializer_list<int> ks) {
        const int* it = ks.begin();
        canvas.moveTo(px[std::size_t(*it)], py[std::size_t(*it)]);
        for (++it; it != ks.end(); ++it)
            canvas.lineTo(px[std::size_t(*it)], py[std::size_t(*it)]);
    };
    auto seed = [&](int s1, int s2, int t1, int t2) {
        ++cells;
        mesh.ensureCells(cells);
        // Averages the four side corners as the midpoint of two diagonals; the top and bottom
        // points have no say.
        const int a = half(px[std::size_t(s1)], px[std::size_t(s2)]),
                  b = half(py[std::size_t(s1)], py[std::size_t(s2)]);
        const int a2 = half(px[std::size_t(t1)], px[std::size_t(t2)]),
                  b2 = half(py[std::size_t(t1)], py[std::size_t(t2)]);
        mesh.CellX[std::size_t(cells)] = half(a, a2);
        mesh.CellY[std::size_t(cells)] = half(b, b2);
        mesh.CellR[std::size_t(cells)] = 0;
    };
    const bool done = forEachHexagon(points, cols, [&](int k, bool passB) {
        if (!passB) {
            draw({k, k + cols, k + 2 * cols, k + 3 * cols, k + 2 * cols + 1, k + cols + 1, k});
            seed(k + cols, k + 2 * cols + 1, k + 2 * cols, k + cols + 1);
            // Stopping here leaves done false, so CellCount is not set from a partial build.
            if (work.cancelled()) return false;
        } else {
            draw({k, k + cols - 1, k + 2 * cols - 1, k + 3 * cols, k + 2 * cols, k + cols, k});
            seed(k + cols - 1, k + 2 * cols, k + 2 * cols - 1, k + cols);
        }
        work.pump();
        return true;
    });
    if (done) mesh.CellCount = cells;
}

} // namespace tv
