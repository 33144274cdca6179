#pragma once
#include "platform/graphics/Bitmap32.h"
#include "platform/graphics/Raster.h"

#include <vector>

namespace tv {

// A disc as the canvas draws it: the ellipse inscribed in [x1, x2) x [y1, y2) in board
// coordinates, its outline in the pen and its inside in the brush.
struct PaintedDisc {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Pixel32 pen, brush;
};

// How the discs of one bitmap are drawn: the canvas's pen width rule (0 for a clear pen) and the
// board pixel at the bitmap's (0, 0).
struct DiscTarget {
    int penWidth = 1;
    int originX = 0, originY = 0;
};
// The pen width and origin that Canvas::ellipse would use on this bitmap now.
DiscTarget DiscTargetOf(const Bitmap32& bmp);

// The discs one after the other, as Canvas::ellipse draws them with a solid brush; bands of rows
// are painted side by side, each band drawing every disc that reaches it in the list's order, so
// the pixels are those of the plain loop.
void PaintDiscs(Bitmap32& bmp, const DiscTarget& target, const std::vector<PaintedDisc>& discs);

} // namespace tv
