#pragma once
#include "platform/graphics/Bitmap32.h"

#include <QPointF>

namespace tv {

// An antialiased line with floating end points, end point included (round caps). Coordinates
// name pixel centres: (2, 3) is the middle of pixel (2, 3). The colour is laid over the pixels
// by its coverage, so on an opaque bitmap the result stays opaque.
void drawAntialiasedLine(Bitmap32& bitmap, QPointF from, QPointF to, Color color, double width = 1.0);

} // namespace tv
