#pragma once
#include "platform/graphics/Color.h"

namespace tv {

class Random;

// The marker colour of the next cell by colour mode (rounded, kept within 1..4): 1 random, 2
// random dark, 3 random light, 4 distinct colours from the counter. Every call advances the
// counter first. A colour that comes out pure black or pure white is drawn again, so a marked
// cell never merges with the mesh lines or the white board.
Color CellMarkerColor(int& counter, Random& random, float mode);

} // namespace tv
