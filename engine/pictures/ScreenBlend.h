#pragma once
#include <QImage>

namespace tv {

// 255 - (255 - frame) x (255 - picture) / 255, truncated: black takes the picture's colour,
// white stays white.
int ScreenBlendByte(int frame, int picture);
// Blends the picture into the frame in place, blue, green and red byte by byte; the frame keeps
// its 32-bit format (an ARGB32 frame stays opaque). False, and nothing changed, when the sizes
// differ or the frame is empty.
bool ScreenBlend(QImage& frame, const QImage& picture);

} // namespace tv
