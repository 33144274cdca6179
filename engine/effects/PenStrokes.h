#pragma once
#include "core/Random.h"
#include "platform/graphics/Bitmap32.h"

#include <array>

namespace tv {

// The pen-stroke controls, read by the adapters below.
struct PenStrokeParams {
    int length = 9;          // BrushLenSpin
    int thickness = 4;       // BrushThickSpin
    int steepness = 2;       // BrushSteepSpin
    int contrast = 5;        // BrushContrSpin
    int interval = 1;        // BrushInterSpin
    int threshold = 25;      // BrushThresSpin
    int angle = 45;          // BrushAngleSpin, degrees
    int depth = 3;           // BrushDepthSpin, number of levels 1..8
    bool hatch = false;      // CBBrushHatch
    bool overSource = false; // CBBrushSource
    bool multiple = false;   // CBBrushMult
    bool noColour = false;   // CBBrushNocol
};

using PenLevels = std::array<Bitmap32, 8>;

// Levels 1 .. depth (indexes 0 .. depth-1): the source, grey when colours are discarded, with
// contrast, scaled down by level + 1.
void buildPenLevels(const Bitmap32& source, const PenStrokeParams& params, PenLevels& levels);
// The strokes over white (or over the source), finest level first, then a slight blur. scale is
// the board width over 1000; it scales every jitter and length.
Bitmap32 drawPenStrokes(const Bitmap32& source, const PenLevels& levels, const PenStrokeParams& params,
                        float scale, Random& random);

} // namespace tv
