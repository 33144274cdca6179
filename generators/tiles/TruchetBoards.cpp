/*
 * Makes random Truchet tiles and lays them out as a board. TileSpacing and SetTileConnectionPoints
 * fix where lines may meet a tile's side; MakeRandomTruchetTile joins these points in random
 * pairs, or draws a line inwards from each, on a bitmap with a one-pixel margin that it then cuts
 * away. Since the points sit at the same places on all four sides, neighbouring tiles match in
 * whatever quarter turn AssembleTruchetBoard gives them.
 */
#include "generators/tiles/TruchetBoards.h"

#include "core/Numbers.h"
#include "core/Random.h"
#include "generators/tiles/TileBoardFill.h"
#include "generators/tiles/TsuroTiles.h"
#include "platform/graphics/canvas/Canvas.h"

#include <algorithm>

namespace tv {

TileSpacingResult TileSpacing(int p, int length) {
    if (p == 2) {
        // The two points of a side sit at its thirds and the corners stay free: length 40 gives s
        // = 13 and inner 40. With p = 3 the corners are points themselves, and 40 gives s = 20 and
        // inner 41.
        const int s = length / 3;
        return {s, 3 * s + 1};
    }
    const int s = length / std::max(1, p - 1);
    return {s, (p - 1) * s + 1};
}

std::vector<QPoint> SetTileConnectionPoints(int p, int inner, int m, int s) {
    (void)inner;
    std::vector<QPoint> points;
    points.emplace_back(0, 0); // entry 0 is not used
    if (p == 2) {
        const QPoint list[] = {{m + s, m},
                               {m + 2 * s, m},
                               {m + 3 * s, m + s},
                               {m + 3 * s, m + 2 * s},
                               {m + 2 * s, m + 3 * s},
                               {m + s, m + 3 * s},
                               {m, m + 2 * s},
                               {m, m + s}};
        points.insert(points.end(), std::begin(list), std::end(list));
    } else {
        // Corners are shared, so the sides add p, q, q and q - 1 points, 4q in all. With p = 3, m
        // = 1, s = 20: (1,1), (21,1), (41,1), (41,21), (41,41), (21,41), (1,41), (1,21).
        const int q = p - 1;
        for (int k = 0; k <= q; ++k)
            points.emplace_back(m + k * s, m);
        for (int k = 1; k <= q; ++k)
            points.emplace_back(m + q * s, m + k * s);
        for (int k = 1; k <= q; ++k)
            points.emplace_back(m + (q - k) * s, m + q * s);
        for (int k = 1; k <= q - 1; ++k)
            points.emplace_back(m, m + (q - k) * s);
    }
    points.emplace_back(0, 0); // entry L - 1 is not used
    return points;
}

std::vector<int> PairConnectionPoints(int count, Random& random) {
    std::vector<int> partner(std::size_t(std::max(0, count)) + 1, 0);
    // With a single point the draw below could never give a g other than i and would loop forever.
    if (count < 2) return partner;
    int i = 1;
    for (int round = 0; round < 251; ++round) {
        // Steps over one paired point a round. If the next is paired too, the test below fails and
        // the round is spent, as it is when g is already taken.
        if (partner[std::size_t(i)] != 0) ++i;
        if (i > count) break;
        int g = 0;
        do
            g = 1 + random(count);
        while (g == i);
        if (partner[std::size_t(i)] == 0 && partner[std::size_t(g)] == 0) {
            partner[std::size_t(i)] = g;
            partner[std::size_t(g)] = i;
            ++i;
            if (i > count) break;
        }
    }
    return partner;
}

void DrawConnectionLine(Bitmap32& bitmap, int x1, int y1, int x2, int y2) {
    Canvas c = bitmap.canvas();
    c.setPen(kBlack, 1);
    c.moveTo(x1, y1);
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    // A line from (1,1) to (21,1) is sent on to (22,1), so the pixel left out is the one past the
    // end.
    c.lineTo(x2 + sign(x2 - x1), y2 + sign(y2 - y1));
}

namespace {

void pairedTile(Bitmap32& work, const std::vector<QPoint>& pts, int count, int a, int s, bool circles,
                Random& random) {
    Canvas c = work.canvas();
    c.setPen(kBlack, 1);
    c.setBrushStyle(BrushStyle::Clear);
    const std::vector<int> partner = PairConnectionPoints(count, random);
    for (int i = 1; i <= count; ++i) {
        const int j = partner[std::size_t(i)];
        if (j <= i) continue; // each pair once; 0: unpaired
        const QPoint p = pts[std::size_t(i)], q = pts[std::size_t(j)];
        const int xmin = std::min(p.x(), q.x()), xmax = std::max(p.x(), q.x());
        const int ymin = std::min(p.y(), q.y()), ymax = std::max(p.y(), q.y());
        const bool sameSideX = (p.x() == 1 && q.x() == 1) || (p.x() == a && q.x() == a);
        const bool sameSideY = (p.y() == 1 && q.y() == 1) || (p.y() == a && q.y() == a);
        if (sameSideX) {
            if (circles) {
                // The circle is centred on the side, so its outer half falls off the tile and a
                // half circle remains. For (1,1) and (1,21) the box runs from -9 to 12 in x and
                // from 1 to 22 in y.
                c.ellipse(Round(xmin - (ymax - ymin) / 2.0), ymin, Round(xmax + (ymax - ymin) / 2.0) + 1,
                          ymax + 1);
            } else {
                const int x = p.x();
                // The two lines meet about one spacing in from the side, midway between the
                // points: with a = 41 and s = 20, those from (1,1) and (1,21) meet at (20,11).
                const int tipX = x == 1 ? s : a - s;
                const int tipY = Round(ymin + (ymax - ymin) / 2.0);
                DrawConnectionLine(work, x, ymin, tipX, tipY);
                DrawConnectionLine(work, tipX, tipY, x, ymax);
            }
        } else if (sameSideY) {
            if (circles) {
                c.ellipse(xmin, Round(ymin - (xmax - xmin) / 2.0), xmax + 1,
                          Round(ymax + (xmax - xmin) / 2.0) + 1);
            } else {
                const int y = p.y();
                const int tipX = Round(xmin + (xmax - xmin) / 2.0);
                const int tipY = y == 1 ? s : a - s;
                DrawConnectionLine(work, xmin, y, tipX, tipY);
                DrawConnectionLine(work, tipX, tipY, xmax, y);
            }
        } else {
            DrawConnectionLine(work, p.x(), p.y(), q.x(), q.y());
        }
    }
}

} // namespace

Bitmap32 MakeRandomTruchetTile(TruchetStyle style, int p, int tileSize, Random& random) {
    const TileSpacingResult sp = TileSpacing(p, tileSize);
    const int a = sp.inner, s = sp.spacing;
    const std::vector<QPoint> pts = SetTileConnectionPoints(p, a, 1, s);
    const int count = int(pts.size()) - 2;
    // The margin pixel puts the sides at 1 and a, the values pairedTile compares with to tell
    // whether two points share a side.
    Bitmap32 work(a + 2, a + 2);
    auto setPoints = [&] {
        for (int i = 1; i <= count; ++i)
            work.setPixel(pts[std::size_t(i)].x(), pts[std::size_t(i)].y(), Pixel32(0xFF000000u));
    };
    switch (style) {
    case TruchetStyle::Mixed:
        setPoints();
        pairedTile(work, pts, count, a, s, true, random);
        break;
    case TruchetStyle::Lines:
        pairedTile(work, pts, count, a, s, false, random);
        setPoints();
        break;
    case TruchetStyle::SemiLine:
        for (int i = 1; i <= count; ++i) {
            // A plain canvas line: it starts on the point and ends just short of the inner point.
            const int r1 = random(3 * a / 4), r2 = random(3 * a / 4);
            Canvas c = work.canvas();
            c.setPen(kBlack, 1);
            c.moveTo(pts[std::size_t(i)].x(), pts[std::size_t(i)].y());
            c.lineTo(1 + a / 4 + r1, 1 + a / 4 + r2);
        }
        break;
    }
    Bitmap32 tile(a, a);
    tile.canvas().copyRect(QRect(0, 0, a, a), work, QRect(1, 1, a, a));
    return tile;
}

Bitmap32 AssembleTruchetBoard(const Bitmap32& tile, int columns, int rows, bool randomRotations,
                              Random& random, Progress& progress) {
    const int a = tile.width();
    // Cells are a x a in every turn, so the tile must be square. The four turns are made once here
    // rather than for each cell.
    const Bitmap32 turned[4] = {tile, TurnQuarter(tile, 1), TurnQuarter(tile, 2), TurnQuarter(tile, 3)};
    Bitmap32 board(std::max(0, columns * a), std::max(0, rows * a));
    FillTileBoard(
        board, columns, rows, a, a,
        [&] {
            // Drawn even without rotations, so the random source moves on equally far either way.
            // Unlike on the manual board, the turn does not depend on the cell before.
            const int k = random(4);
            return randomRotations ? turned[k] : tile;
        },
        progress);
    return board;
}

} // namespace tv
