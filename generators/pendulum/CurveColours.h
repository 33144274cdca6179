#pragma once
#include "core/state/PendulumState.h"
#include "platform/graphics/Color.h"

namespace tv {

class Random;

// The colour modes of the pendulum drawings (entries of MultiColorBox).
enum class CurveColourMode {
    RandomColours = 0,
    ColoursFromPicture = 1,
    GrayEdges = 2,
    InverseGrayEdges = 3,
    SinusGray = 4,
    RedYellowish = 5,
    BluePurplish = 6,
    YellowLimish = 7,
    PickerRgb = 8,
    PickerGrb = 9,
    PickerBgr = 10,
};

int ClampColorByte(int value);

// What the per-sample colour depends on besides the sample itself.
struct CurveColourInputs {
    int mode = 0;  // MultiColorBox item index
    int width = 0; // canvas size
    int height = 0;
    Color first; // the two colour pickers
    Color second;
};

// The colour of a Bezier sample: s the current sample, last the previous one, segmentStart the
// index of the segment's first point. Three random bytes are drawn first in every call.
Color CurveSegmentColour(const CurveColourInputs& in, CurvePoint s, CurvePoint last, int segmentStart,
                         Random& random);

} // namespace tv
