/*
 * Applies the brush to an instance's displacement map and renders the result. Each step composes
 * the brush's displacement with the map, then redraws the touched square from the original source,
 * so repeated steps do not resample already warped pixels. Warp mode also carries lastPos and
 * warpFactor from step to step.
 */
#include "generators/goo/GooWarp.h"

#include "core/Numbers.h"

#include <algorithm>

namespace tv {

FixedVector NextWarpFactor(QPoint last, QPoint pos, FixedVector previous) {
    // Averages the reversed mouse move with the previous factor, which smooths the drag. Moving 4
    // pixels right per step from rest gives -2, then -3, then -3.5 pixels, in fixed point.
    const double fx = (double(last.x() - pos.x()) * kFixedOne + previous.x) / 2.0;
    const double fy = (double(last.y() - pos.y()) * kFixedOne + previous.y) / 2.0;
    return {Round(fx), Round(fy)};
}

QRect ApplyBrushToMap(VectorMap& map, const VectorMap& brush, VectorMap& scratch, QPoint pos,
                      FixedVector factor) {
    const int side = brush.width();
    const int x0 = pos.x(), y0 = pos.y();
    // Clips in brush coordinates: x0 = -3, side 64 and map width 50 give i0 = 3 and i1 = 52, which
    // are map columns 0 to 49.
    const int i0 = std::max(0, -x0), j0 = std::max(0, -y0);
    const int i1 = std::min(x0 + side - 1, map.width() - 1) - x0;
    const int j1 = std::min(y0 + brush.height() - 1, map.height() - 1) - y0;
    if (i1 < i0 || j1 < j0) return {};
    if (scratch.width() != side || scratch.height() != brush.height()) scratch.setSize(side, brush.height());
    for (int j = j0; j <= j1; ++j) {
        const FixedVector* b = brush.row(j);
        FixedVector* s = scratch.row(j);
        for (int i = i0; i <= i1; ++i) {
            const FixedVector d{FixedMul(factor.x, b[i].x), FixedMul(factor.y, b[i].y)};
            // The old map is read at the displaced point and added. If d is 2 at x = 10 and the
            // map holds 5 at x = 12, the new value is 7.
            const FixedVector m = map.sample((x0 + i) * kFixedOne + d.x, (y0 + j) * kFixedOne + d.y);
            s[i] = {d.x + m.x, d.y + m.y};
        }
    }
    // Copied back only when the square is complete, since sampling above must see old values
    // throughout.
    for (int j = j0; j <= j1; ++j)
        std::copy(scratch.row(j) + i0, scratch.row(j) + i1 + 1, map.row(y0 + j) + x0 + i0);
    return QRect(QPoint(x0 + i0, y0 + j0), QPoint(x0 + i1, y0 + j1));
}

const VectorMap& ActiveBrushMap(const GooInstance& goo) {
    // Warp's direction comes from the signed factor, so one map serves both directions.
    if (goo.mode == GooMode::Warp) return goo.brushMaps[0];
    return goo.brushMaps[goo.direction == 1 ? 1 : 0];
}

QRect ApplyGooBrush(GooInstance& goo, QPoint pos, RemapSampler sampler) {
    // Other modes apply the brush at full strength on each step, even when the mouse has not
    // moved.
    FixedVector factor{kFixedOne, kFixedOne};
    if (goo.mode == GooMode::Warp) {
        factor = NextWarpFactor(goo.lastPos, pos, goo.warpFactor);
        goo.warpFactor = factor;
    }
    const VectorMap& brush = ActiveBrushMap(goo);
    ApplyBrushToMap(goo.map, brush, goo.scratch, pos, factor);
    // The view's square, clipped to the view bitmap.
    QRect square = QRect(pos.x(), pos.y(), brush.width(), brush.height())
                       .intersected(QRect(0, 0, goo.viewBitmap.width(), goo.viewBitmap.height()));
    if (!square.isEmpty()) {
        goo.viewBitmap.mat()(cv::Rect(square.x(), square.y(), square.width(), square.height())) =
            cv::Scalar(0, 0, 0, 0);
        RemapThroughVectorMap(goo.source, goo.map, goo.viewBitmap, square, sampler);
    }
    goo.lastPos = pos;
    return square;
}

void RenderGooView(GooInstance& goo, RemapSampler sampler) {
    if (goo.viewBitmap.width() != goo.source.width() || goo.viewBitmap.height() != goo.source.height())
        goo.viewBitmap.setSize(goo.source.width(), goo.source.height());
    goo.viewBitmap.fill(Pixel32(0));
    RemapThroughVectorMap(goo.source, goo.map, goo.viewBitmap,
                          QRect(0, 0, goo.source.width(), goo.source.height()), sampler);
}

} // namespace tv
