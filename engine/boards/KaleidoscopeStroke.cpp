/*
 * Computes the mirror images of a point and replays a recorded stroke once for each image.
 * ReplayStroke uses the images as an indexed list, so their order must be the same for every
 * point. LiveKaleidoscopeImages lists its images in that same order but adds a colour to each.
 */
#include "engine/boards/KaleidoscopeStroke.h"

#include "core/state/BoardState.h"
#include "engine/boards/SegmentSink.h"

namespace tv {

std::vector<QPoint> KaleidoscopeImages(QPoint p, int cx, int cy, bool kaleidoscope, Mirrors mirrors) {
    const int x = p.x(), y = p.y();
    std::vector<QPoint> images{p};
    if (!kaleidoscope) return images;
    // Half turn about the centre. With centre (100, 100), the point (130, 110) gives (70, 90).
    images.emplace_back(2 * cx - x, 2 * cy - y);
    if (mirrors == Mirrors::Eight) {
        // Reflections in the horizontal and vertical axes: (130, 90) and (70, 110) for the same
        // point.
        images.emplace_back(x, 2 * cy - y);
        images.emplace_back(2 * cx - x, y);
    }
    if (mirrors != Mirrors::Two) {
        // Quarter turns in both directions: (90, 130) and (110, 70).
        images.emplace_back(cx + cy - y, cy + x - cx);
        images.emplace_back(cx - cy + y, cy + cx - x);
    }
    if (mirrors == Mirrors::Eight) {
        // Reflections in the two diagonals: (90, 70) and (110, 130).
        images.emplace_back(cx + cy - y, cy + cx - x);
        images.emplace_back(cx - cy + y, cy - cx + x);
    }
    return images;
}

std::vector<LiveImage> LiveKaleidoscopeImages(QPoint c, int w, int h, int cx, int cy, Mirrors mirrors,
                                              bool colours) {
    // Mirrors by the full width and height instead of twice the centre, so the results equal
    // KaleidoscopeImages only when w = 2 * cx and h = 2 * cy.
    const QPoint m1(w - c.x(), h - c.y());
    const QPoint m2(cx + cy - c.y(), cy + cx - c.x());
    const QPoint m3(w - m2.x(), h - m2.y());
    const Color red = colours ? Color::fromRgb(255, 0, 0) : kBlack;
    const Color blue = colours ? Color::fromRgb(0, 0, 255) : kBlack;
    const Color green = colours ? Color::fromRgb(0, 128, 0) : kBlack;
    std::vector<LiveImage> images{{c, kBlack}, {m1, kBlack}};
    if (mirrors == Mirrors::Eight) {
        images.push_back({QPoint(c.x(), m1.y()), red});
        images.push_back({QPoint(m1.x(), c.y()), red});
    }
    if (mirrors != Mirrors::Two) {
        images.push_back({QPoint(m2.x(), m3.y()), blue});
        images.push_back({QPoint(m3.x(), m2.y()), blue});
    }
    if (mirrors == Mirrors::Eight) {
        images.push_back({m2, green});
        images.push_back({m3, green});
    }
    return images;
}

void ReplayStroke(const StrokeStores& strokes, int cx, int cy, bool kaleidoscope, Mirrors mirrors,
                  SegmentSink& sink) {
    const int n = strokes.StrokeCount();
    if (n <= 0) return;
    // The number of images depends on the settings alone, so any point will do for counting.
    const std::size_t copies = KaleidoscopeImages(QPoint(), cx, cy, kaleidoscope, mirrors).size();
    for (std::size_t copy = 0; copy < copies; ++copy) {
        // Stroke points count from 1. Finishing one image before the next keeps each a connected
        // line; a stroke of one point only moves the pen.
        for (int k = 1; k <= n; ++k) {
            const QPoint p = KaleidoscopeImages(QPoint(strokes.StrokeX(k), strokes.StrokeY(k)), cx, cy,
                                                kaleidoscope, mirrors)[copy];
            if (k == 1)
                sink.moveTo(p.x(), p.y());
            else
                sink.lineTo(p.x(), p.y());
        }
    }
}

} // namespace tv
