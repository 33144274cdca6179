#include "engine/render/SphereDiscs.h"

#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <opencv2/core/utility.hpp>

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
    // The discs of each band in their order (a counting sort keeps it).
    const int bands = (h + kBandRows - 1) / kBandRows;
    std::vector<int> start(std::size_t(bands) + 1, 0);
    auto bandRange = [&](const PaintedDisc& d) {
        return std::pair{std::max(d.y1, 0) / kBandRows, (std::min(d.y2, h) - 1) / kBandRows};
    };
    for (const PaintedDisc& d : boxes) {
        const auto [b1, b2] = bandRange(d);
        for (int b = b1; b <= b2; ++b)
            ++start[std::size_t(b) + 1];
    }
    for (int b = 0; b < bands; ++b)
        start[std::size_t(b) + 1] += start[std::size_t(b)];
    std::vector<int> lists(std::size_t(start.back()));
    std::vector<int> next(start.begin(), start.end() - 1);
    for (int i = 0; i < int(boxes.size()); ++i) {
        const auto [b1, b2] = bandRange(boxes[std::size_t(i)]);
        for (int b = b1; b <= b2; ++b)
            lists[std::size_t(next[std::size_t(b)]++)] = i;
    }
    cv::parallel_for_(cv::Range(0, bands), [&](const cv::Range& range) {
        for (int b = range.start; b < range.end; ++b) {
            const int from = b * kBandRows, to = std::min(h, from + kBandRows);
            for (int k = start[std::size_t(b)]; k < start[std::size_t(b) + 1]; ++k)
                paint(boxes[std::size_t(lists[std::size_t(k)])], from, to);
        }
    });
}

} // namespace tv
