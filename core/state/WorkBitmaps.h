#pragma once
#include "platform/graphics/Bitmap32.h"

#include <array>

namespace tv {

// The work bitmaps, created at start-up and kept for the whole run.
struct WorkBitmaps {
    Bitmap32 SourceBmp;     // the picture as loaded
    Bitmap32 WorkSourceBmp; // the source with its white rim: colour source of the renderer
    Bitmap32 ResultBmp;     // mesh drawing, then the rendered result
    Bitmap32 MaskBmp;
    Bitmap32 GlassBmp;
    Bitmap32 BoardBmp; // drawing board: guide frame and strokes
    Bitmap32 TileBmp;  // strokes and tiled patterns
    Bitmap32 CurveBmp; // canvas of the pendulum drawings
    Bitmap32 EdgeBmp;  // black-and-white threshold of the source
    QImage VideoFrame; // 24-bit frame bitmaps
    QImage FramePicture;
    std::array<Bitmap32, 8> PenLevelBmps;
};

} // namespace tv
