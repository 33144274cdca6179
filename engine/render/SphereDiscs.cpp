/*
 * Paints a list of discs with the pixels of a plain loop, sharing the rows among threads when
 * enough discs remain. The discs are first turned into boxes on the bitmap and those off it are
 * dropped; both routes then use the same row painter.
 */
#include "engine/render/SphereDiscs.h"

#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/canvas/RowBands.h"

#include <algorithm>

namespace tv {

namespace {

constexpr int kBandRows = 16;
// Fewer discs than this are not worth the threads.
constexpr std::size_t kSerialDiscs = 8;

} // namespace

DiscTarget DiscTargetOf(const Bitmap32& bmp) {
    const CanvasState& s = bmp.canvasState();
    return {EllipsePenWidth(s), s.originX, s.originY};
}

void PaintDiscs(Bitmap32& bmp, const DiscTarget& target, const std::vector<PaintedDisc>& discs) {
    if (bmp.isEmpty() || discs.empty()) return;
    const raster::PixelRows rows(bmp);
    const int h = rows.height;
    // The boxes as Canvas::ellipse paints them, less those that miss the bitmap.
    std::vector<PaintedDisc> boxes;
    boxes.reserve(discs.size());
    for (const PaintedDisc& d : discs) {
        const EllipseBox b = EllipseBoxOf(d.x1, d.y1, d.x2, d.y2, target.originX, target.originY);
        if (b.empty() || b.y2 <= 0 || b.y1 >= h || b.x2 <= 0 || b.x1 >= rows.width) continue;
        // The origin is already applied here, so these boxes go straight to the row painter.
        boxes.push_back({b.x1, b.y1, b.x2, b.y2, d.pen, d.brush});
    }
    auto paint = [&](const PaintedDisc& d, int from, int to) {
        raster::ellipseRows(rows, d.x1, d.y1, d.x2, d.y2, target.penWidth, d.pen, true, d.brush, from, to);
    };
    if (boxes.size() < kSerialDiscs) {
        for (const PaintedDisc& d : boxes)
            paint(d, 0, h);
        return;
    }
    // Box ends are exclusive while the reported last row is inclusive: a box with y1 = 10 and y2 =
    // 20 gives rows 10 to 19.
    raster::RowBands().run(
        h, kBandRows, int(boxes.size()),
        [&boxes](int i) { return std::pair{boxes[std::size_t(i)].y1, boxes[std::size_t(i)].y2 - 1}; },
        [&](int i, int from, int to) { paint(boxes[std::size_t(i)], from, to); });
}

} // namespace tv
