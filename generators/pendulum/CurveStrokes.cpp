/*
 * Turns a computed point list into strokes on a CurvePen, either as straight lines between the
 * points or as sampled cubic Beziers. Coordinates stay in floating point until a piece is drawn
 * and are rounded to pixels there. Without antialiasing the pieces chain through the pen's own
 * position, so they must follow a moveTo and come in curve order. With antialiasing each piece
 * carries both of its ends and is repeated as shifted copies.
 */
#include "generators/pendulum/CurveStrokes.h"

#include "core/Numbers.h"
#include "core/Random.h"
#include "platform/graphics/canvas/Raster.h"
#include "platform/graphics/canvas/WuLine.h"

namespace tv {

namespace {

QPoint rounded(CurvePoint p) {
    return {Round(p.x), Round(p.y)};
}

// The n copies of a piece, shifted diagonally by one pixel each.
template <typename Line> void shiftedCopies(int n, QPoint from, QPoint to, Line&& line) {
    // Width 3 repeats the piece at offsets (0,0), (1,1) and (2,2).
    for (int j = 0; j < n; ++j)
        line(from + QPoint(j, j), to + QPoint(j, j));
}

} // namespace

void BitmapCurvePen::lineTo(QPoint p, Color c) {
    raster::line(canvas_, pos_.x(), pos_.y(), p.x(), p.y(), toPixel(c), width_);
    pos_ = p;
    stroked();
}

void BitmapCurvePen::plainLine(QPoint from, QPoint to, Color c) {
    raster::line(canvas_, from.x(), from.y(), to.x(), to.y(), toPixel(c), 1);
    // The line leaves out its end point, so that pixel is set here; the check keeps the write
    // inside the canvas.
    if (canvas_.contains(to.x(), to.y())) canvas_.setPixel(to.x(), to.y(), toPixel(c));
    stroked();
}

void BitmapCurvePen::smoothLine(QPoint from, QPoint to, Color c) {
    drawWuLine(canvas_, from.x(), from.y(), to.x(), to.y(), c);
    stroked();
}

void DrawCurveLines(CurvePen& pen, const std::vector<CurvePoint>& points, int high, const StrokeSettings& s) {
    // An empty list gives high = -1, and the loop then draws nothing.
    high = std::min(high, int(points.size()) - 1);
    const int n = std::max(1, s.lineWidth);
    QPoint prev;
    for (int p = 0; p <= high; ++p) {
        const QPoint cur = rounded(points[std::size_t(p)]);
        if (p == 0) {
            pen.moveTo(cur);
        } else if (s.antiAlias) {
            shiftedCopies(n, prev, cur, [&](QPoint a, QPoint b) { pen.plainLine(a, b, s.pen); });
        } else {
            pen.lineTo(cur, s.pen);
        }
        prev = cur;
        if (s.progress && p % 30 == 0) {
            s.progress(p);
            // The stop is asked for only together with progress, so a drawing without a progress
            // callback runs to its end.
            if (s.stopped && s.stopped()) return;
        }
    }
}

void DrawBezierSegment(CurvePen& pen, const std::vector<CurvePoint>& points, int high, int i,
                       const StrokeSettings& s, CurvePoint& lastSample, Random& random) {
    // A segment without all four control points draws nothing and leaves lastSample as it was.
    if (i < 0 || i + 3 >= int(points.size()) || i + 3 > high) return;
    const CurvePoint p0 = points[std::size_t(i)], p1 = points[std::size_t(i) + 1];
    const CurvePoint p2 = points[std::size_t(i) + 2], p3 = points[std::size_t(i) + 3];
    const int n = std::max(1, s.lineWidth);
    // 50 samples t = k x 0.02; t = 1 is the next segment's first sample.
    for (int k = 0; k < 50; ++k) {
        const float t = float(k) * 0.02f, b = 1.0f - t;
        // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
        const float w0 = b * b * b, w1 = 3.0f * b * b * t, w2 = 3.0f * b * t * t, w3 = t * t * t;
        const CurvePoint sample{p0.x * w0 + p1.x * w1 + p2.x * w2 + p3.x * w3,
                                p0.y * w0 + p1.y * w1 + p2.y * w2 + p3.y * w3};
        const QPoint cur = rounded(sample), prev = rounded(lastSample);
        const Color colour =
            s.perSample ? CurveSegmentColour(s.colours, sample, lastSample, i, random) : s.pen;
        // Only the curve's very first sample places the pen. Every later segment joins on from
        // lastSample or the pen position, so segments have to be drawn in the order i = 0, 3, 6
        // and so on.
        if (i == 0 && k == 0) {
            pen.moveTo(cur);
        } else if (s.antiAlias) {
            shiftedCopies(n, prev, cur, [&](QPoint a, QPoint c) { pen.smoothLine(a, c, colour); });
        } else {
            pen.lineTo(cur, colour);
        }
        lastSample = sample;
    }
}

void DrawCurveBeziers(CurvePen& pen, const std::vector<CurvePoint>& points, int high, const StrokeSettings& s,
                      CurvePoint& lastSample, Random& random) {
    high = std::min(high, int(points.size()) - 1);
    // Neighbouring segments share a control point: point 3 ends the first and starts the second.
    // With high = 1998 this makes 666 segments.
    for (int i = 0; i + 3 <= high; i += 3) {
        DrawBezierSegment(pen, points, high, i, s, lastSample, random);
        if (s.progress && i % 30 == 0) {
            s.progress(i);
            if (s.stopped && s.stopped()) return;
        }
    }
}

} // namespace tv
