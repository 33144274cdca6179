#pragma once
#include "core/state/GooState.h"

#include <QPoint>
#include <QRect>

namespace tv {

// Warp mode's drag factor for a step at pos after a step at last: the displacement last - pos in
// 16.16, averaged with the previous factor (moving right gives a negative factor, so that the
// picture follows the mouse).
FixedVector NextWarpFactor(QPoint last, QPoint pos, FixedVector previous);

// One brush step on the map: the brush square (the brush map's size) with its top-left at pos,
// clipped to the map. Each vector becomes the brush displacement d plus the old vector sampled
// at p + d; every sample is taken before anything is written. Returns the changed rectangle
// (empty when the square misses the map).
QRect ApplyBrushToMap(VectorMap& map, const VectorMap& brush, VectorMap& scratch, QPoint pos,
                      FixedVector factor);

// The brush map a step uses: the weights in Warp mode, else the map of the direction.
const VectorMap& ActiveBrushMap(const GooInstance& goo);

// A full brush step of an instance at pos (top-left of the square): the factor, the map, and the
// view bitmap re-rendered inside the square only. Returns the rectangle of the view that changed.
QRect ApplyGooBrush(GooInstance& goo, QPoint pos, RemapSampler sampler);

// The view bitmap rendered anew from the source through the map.
void RenderGooView(GooInstance& goo, RemapSampler sampler);

} // namespace tv
