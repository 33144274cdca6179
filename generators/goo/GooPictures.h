#pragma once
#include "core/state/GooState.h"
#include "platform/graphics/Bitmap32.h"

#include <QSize>
#include <QString>
#include <cstdint>

namespace tv {

// The distortion grid of the goo pattern: side x side white with 20 grey lines each way at
// i * side / 20, drawn with sub-pixel precision.
Bitmap32 CreateGooGrid(int side = GooState::kGridSide);

// The size instance 1 works at: the paper's grid size, or the source's own size without a grid.
QSize GooPictureSize(const Bitmap32& source, int width, int height);
// What instance 1 holds for a picture of that size: the picture, the view's bitmap, the map, the
// copy of the map that an undo snapshot writes, and the view's own two copies.
std::uint64_t GooPictureBytes(QSize size);
// Whether instance 1 can hold a picture of that size with availableBytes (0: not known), or the
// message that refuses it.
bool GooPictureFits(QSize size, std::uint64_t availableBytes, QString* message);

// Instance 1's working picture: the source resampled to size, its border transparent. Empty
// without a source.
Bitmap32 MakeGooPicture(const Bitmap32& source, QSize size);

// Makes the picture's one-pixel border transparent, so the linear sampler fades out at the edge.
void ClearBorderAlpha(Bitmap32& bitmap);

// The brush preview: the grid of the brush square pushed against the sampling direction,
// brighter where the brush is stronger, framed in white.
void DrawGooBrushPreview(Bitmap32& buffer, const GooBrushSettings& brush, GooMode mode, int direction,
                         double p);

} // namespace tv
