/*
 * Turns mouse positions on the manual board into points of a tile, and repeats the stored stroke
 * over a square board as polylines. MapManualPoint handles one position at a time and decides
 * whether a line reaches it. TileManualStroke reads a joined flag with each point after the first
 * and turns it into lineTo or moveTo on the sink. Stroke points are numbered from 1, and an empty
 * stroke or a density below 3 draws nothing.
 */
#include "engine/boards/ManualPattern.h"

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/state/BoardState.h"
#include "engine/boards/DrawingBoards.h"
#include "engine/boards/SegmentSink.h"

#include <algorithm>
#include <cstdlib>

namespace tv {

TileLayout TileLayoutOf(int itemIndex) {
    return itemIndex >= 0 && itemIndex <= 3 ? TileLayout(itemIndex) : TileLayout::Square;
}

ManualPoint MapManualPoint(QPoint mouse, int b, bool seamless, QPoint last, bool continues) {
    const double lo = 0.2 * b, hi = 0.8 * b;
    int x = mouse.x(), y = mouse.y();
    if (seamless) {
        // Moves a coordinate by one tile width, 0.6 B: with B = 100 the tile is 20..80, so 10
        // becomes 70 and 90 becomes 30.
        auto wrap = [&](int v) {
            if (v < lo) return Round(v + 0.6 * b);
            if (v > hi) return Round(v - 0.6 * b);
            return v;
        };
        x = wrap(x);
        y = wrap(y);
        // A wrapped point lands at the opposite edge, and a line to it would cross the tile, so a
        // jump of more than 0.2 B on either axis breaks the line.
        if (std::abs(x - last.x()) > 0.2 * b || std::abs(y - last.y()) > 0.2 * b) continues = false;
    } else if (x < lo || x > hi || y < lo || y > hi) {
        continues = false;
    }
    ManualPoint p;
    p.board = QPoint(x, y);
    p.tile = QPoint(std::clamp(Round((x - lo) / 0.6), 0, b), std::clamp(Round((y - lo) / 0.6), 0, b));
    p.joined = continues;
    return p;
}

void TileManualStroke(const ManualTileParams& p, const StrokeStores& strokes, Random& random,
                      SegmentSink& sink) {
    const int count = strokes.StrokeCount();
    const int n = p.density / 3;
    if (count <= 0 || n <= 0 || p.boardSize <= 0) return;
    const double f = p.scale, s = p.boardSize;
    int minX = strokes.StrokeX(1), maxX = minX, minY = strokes.StrokeY(1), maxY = minY;
    for (int k = 2; k <= count; ++k) {
        minX = std::min(minX, strokes.StrokeX(k));
        maxX = std::max(maxX, strokes.StrokeX(k));
        minY = std::min(minY, strokes.StrokeY(k));
        maxY = std::max(maxY, strokes.StrokeY(k));
    }
    const int w = maxX - minX, h = maxY - minY;
    const int x1 = Round(strokes.StrokeX(1) * f), y1 = Round(strokes.StrokeY(1) * f);
    for (int i = -2; i <= n + 4; ++i) {
        for (int j = -2; j <= n + 4; ++j) {
            // Subtracting point 1 here puts that point on the grid node and keeps the others at
            // their distance from it.
            const int ox = Round(i * s / n) - x1, oy = Round(j * s / n) - y1;
            int dx = 0, dy = 0;
            // Drawn once per copy, outside the point loop, so a copy moves as a whole and keeps
            // its shape.
            if (IsRandom(p.layout)) {
                dx = RandomSign(random) * random(Round(w / 4.0 * f));
                dy = RandomSign(random) * random(Round(h / 4.0 * f));
            }
            if (IsBrick(p.layout) && j % 2 == 0) dx += Round(s / n / 2);
            sink.moveTo(x1 + ox + dx, y1 + oy + dy);
            for (int k = 2; k <= count; ++k) {
                const int x = Round(strokes.StrokeX(k) * f) + ox + dx,
                          y = Round(strokes.StrokeY(k) * f) + oy + dy;
                if (strokes.StrokeJoined(k))
                    sink.lineTo(x, y);
                else
                    sink.moveTo(x, y);
            }
        }
    }
}

} // namespace tv
