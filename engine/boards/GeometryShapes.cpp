/*
 * Turns shape rows into one path of points and repeats that path over a square board.
 * BuildShapePath passes a single cursor through AddGeometryShape for each active row, so a shape
 * starts at the position and heading where the one before it stopped. The points are kept relative
 * to the preview's centre, which lets TileGeometry scale and move them freely. Both stages draw
 * through a SegmentSink, starting with moveTo.
 */
#include "engine/boards/GeometryShapes.h"

#include "core/Numbers.h"
#include "core/Random.h"
#include "engine/boards/DrawingBoards.h"
#include "engine/boards/SegmentSink.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

} // namespace

bool PointInBitmap(int x, int y, int width, int height) {
    return x >= 0 && x <= width && y >= 0 && y <= height;
}

void AddGeometryShape(int width, int height, int type, int length, int intensity, ShapeCursor& cursor,
                      std::vector<QPoint>& path, SegmentSink& sink) {
    const int cx = width / 2, cy = height / 2;
    const double l = length, i = intensity;
    // Each new point adds a row: inside the preview it is drawn and kept; outside, the row stays
    // (0, 0) and the shape ends, and so does every later shape at its first step. The tiling
    // then draws a line back to the tile's start point.
    auto step = [&](int x, int y) {
        if (!cursor.ended) {
            cursor.x = x;
            cursor.y = y;
            cursor.ended = !PointInBitmap(x, y, width, height);
        }
        if (cursor.ended) {
            path.emplace_back(0, 0);
            return false;
        }
        sink.lineTo(x, y);
        path.emplace_back(x - cx, y - cy);
        return true;
    };
    double& a = cursor.heading;
    switch (type) {
    case 1: // Angle
        // Length sets the turn and intensity the stride: length 10 turns by 10/25 of a circle, 144
        // degrees, and intensity 25 moves 100 pixels. Sine goes to x and cosine to y, so heading 0
        // points down the preview.
        a += l / 25 * kTwoPi;
        step(cursor.x + Round(i / 25 * 100 * std::sin(a)), cursor.y + Round(i / 25 * 100 * std::cos(a)));
        break;
    case 2: // Curve
        for (int k = 0; k < 10; ++k) {
            // The turn is spread over ten steps. Intensity 10 turns 7.2 degrees a step, 72 in all;
            // 0 and 25 make full circles in opposite directions. Each step is 0.8 times the length
            // in pixels.
            a += (12.5 - i) / 12.5 / 10 * kTwoPi;
            if (!step(cursor.x + Round(2 * l / 25 * 100 / 10 * std::sin(a)),
                      cursor.y + Round(2 * l / 25 * 100 / 10 * std::cos(a))))
                break;
        }
        break;
    case 3:   // Sine: a tenth of a full turn per point, in single precision
    case 4: { // Tooth: 0, L, 0, -L, ...
        // The start is kept apart because step() moves the cursor, while every point of the wave
        // is measured from the start.
        const int x0 = cursor.x, y0 = cursor.y;
        const bool sine = type == 3;
        // Intensity 10 gives ten sine periods or five tooth periods. The point for t = 0 is the
        // start itself.
        const int last = sine ? 10 * intensity : 2 * intensity;
        for (int t = 0; t <= last; ++t) {
            // u runs along the heading and v across it. A tooth of length 10 passes (0, 0), (5,
            // 10), (10, 0), (15, -10); the step below rotates these by the heading, which itself
            // stays unchanged for the next shape.
            const int u = sine ? Round(t * l / 4) : Round(t * l / 2);
            const float w = sine ? float(t) * 0.6283185482f : float(t) * 1.5707963705f;
            const int v = Round(std::sin(w) * float(length));
            if (!step(x0 + Round(u * std::sin(a) - v * std::cos(a)),
                      y0 + Round(u * std::cos(a) + v * std::sin(a))))
                break;
        }
        break;
    }
    default:
        break;
    }
}

std::vector<QPoint> BuildShapePath(const ShapeRows& rows, int width, int height, SegmentSink& sink) {
    std::vector<QPoint> path{QPoint(0, 0)};
    ShapeCursor cursor;
    cursor.x = width / 2;
    cursor.y = height / 2;
    sink.moveTo(cursor.x, cursor.y);
    for (const ShapeRow& row : rows)
        if (row.active)
            AddGeometryShape(width, height, row.type, row.length, row.intensity, cursor, path, sink);
    return path;
}

void TileGeometry(const GeometryTileParams& p, const std::vector<QPoint>& path, Random& random,
                  SegmentSink& sink) {
    const int n = p.density;
    // Also protects the divisions by n below.
    if (n <= 0 || p.boardSize <= 0) return;
    const double s = p.boardSize, e = p.scale;
    int maxX = 0, maxY = 0, minX = p.boardSize, minY = p.boardSize;
    // Entry 0 is the start point, which moveTo handles, so both loops over the path begin at 1.
    for (std::size_t k = 1; k < path.size(); ++k) {
        maxX = Round(std::max<double>(maxX, path[k].x() * e));
        maxY = Round(std::max<double>(maxY, path[k].y() * e));
        minX = Round(std::min<double>(minX, path[k].x() * e));
        minY = Round(std::min<double>(minY, path[k].y() * e));
    }
    const int hw = Round((maxX - minX) / 2.0), hh = Round((maxY - minY) / 2.0);
    // Density 8 gives 15 positions a side, from two spacings before the board to four beyond its
    // far edge, so that shapes reaching in from outside also cover the border.
    for (int i = -2; i <= n + 4; ++i)
        for (int j = -2; j <= n + 4; ++j) {
            const int ox = Round(i * s / n) - hw, oy = Round(j * s / n) - hh;
            int dx = 0, dy = 0;
            if (IsRandom(p.layout)) {
                // With hw = 40, scale 1 and jitter 0.5 the bound is 5, so the shift stays below 5
                // pixels either way.
                dx = RandomSign(random) * random(Round(hw / 4.0 * e * p.jitter));
                dy = RandomSign(random) * random(Round(hh / 4.0 * e * p.jitter));
            }
            // Every second row moves by half a spacing: 50 pixels for a board of 800 and density
            // 8.
            if (IsBrick(p.layout) && j % 2 == 0) dx += Round(s / n / 2);
            sink.moveTo(ox + dx, oy + dy);
            for (std::size_t k = 1; k < path.size(); ++k)
                sink.lineTo(ox + Round(path[k].x() * e) + dx, oy + Round(path[k].y() * e) + dy);
        }
}

} // namespace tv
