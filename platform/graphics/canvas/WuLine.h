#pragma once
#include "platform/graphics/Bitmap32.h"

namespace tv {

// A one-pixel antialiased line between two pixel centres, both ends included (Xiaolin Wu's
// rule: two pixels per step across the line, shared by their distance). The colour is laid over
// the pixels by its coverage; alpha stays as it is. Only the part inside the bitmap is walked, so
// far-away end points cost nothing.
void drawWuLine(Bitmap32& bitmap, int x0, int y0, int x1, int y1, Color color);

} // namespace tv
