#pragma once
#include "core/state/GooState.h"
#include "platform/graphics/Bitmap32.h"

#include <QSize>

namespace tv {

// The distortion grid of the goo pattern: side x side white with 20 grey lines each way at
// i * side / 20, drawn with sub-pixel precision.
Bitmap32 CreateGooGrid(int side = GooState::kGridSide);

// The size instance 1 works at: the grid size of the paper, scaled down (keeping the aspect)
// to at most maxArea pixels.
QSize GooPictureSize(int width, int height, qint64 maxArea = GooState::kMaxPictureArea);

// Instance 1's working picture: the source at width x height (the paper's grid size; the
// source's own size without a grid), capped in area, its border transparent. Empty without a
// source.
Bitmap32 MakeGooPicture(const Bitmap32& source, int width, int height);

// Makes the picture's one-pixel border transparent, so the linear sampler fades out at the edge.
void ClearBorderAlpha(Bitmap32& bitmap);

// The brush preview: the grid of the brush square pushed against the sampling direction,
// brighter where the brush is stronger, framed in white.
void DrawGooBrushPreview(Bitmap32& buffer, const GooBrushSettings& brush, GooMode mode, int direction,
                         double p);

} // namespace tv
